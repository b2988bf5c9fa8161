#pragma once
// One member of a registered team (list of "12-4").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVBattleMemberModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    std::string remark;

    static const ModelMapping<OVBattleMemberModel>& mapping();
};
