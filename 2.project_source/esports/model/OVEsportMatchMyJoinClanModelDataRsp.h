#pragma once
// The "data" of OVEsportMatchMyJoinClanModelRsp: the team the signed-in user
// enrolled with and the state of its approval.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;

class OVEsportMatchMyJoinClanModelDataRsp : public NSObject {
public:
    // 0 under review, 1 accepted, 2 refused; -1 when the server sent null.
    std::int64_t approve = 0;
    Ref<OVEsportTeamModel> team;  // null when the user has not enrolled

    static const ModelMapping<OVEsportMatchMyJoinClanModelDataRsp>& mapping();
};
