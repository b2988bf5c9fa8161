#pragma once
// The "data" of OVEsportMatchJoinUserModelRsp: the players enrolled in an amateur match.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchJoinUserModel;

class OVEsportMatchJoinUserModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMatchJoinUserModel>> joinUsers;

    static const ModelMapping<OVEsportMatchJoinUserModelDataRsp>& mapping();
};
