#pragma once
// The "data" of OVEsportUsersModelRsp: the root field "users".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportUsersModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportUserModel>> users;

    static const ModelMapping<OVEsportUsersModelDataRsp>& mapping();
};
