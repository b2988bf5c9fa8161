#pragma once
// The reply of the two sign-in methods: the user is the "data" object.
#include <cstdint>
#include <string>

#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostLoginApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    Ref<OVPostLoginUserInfo> userInfo;

    static const ModelMapping<OVPostLoginApiModel>& mapping();
};
