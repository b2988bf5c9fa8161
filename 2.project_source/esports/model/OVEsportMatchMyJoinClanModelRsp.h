#pragma once
// The esports reply that carries the signed-in user's enrolled team, and the
// text of its query.
#include <string>

#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchMyJoinClanModelDataRsp;

class OVEsportMatchMyJoinClanModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportMatchMyJoinClanModelDataRsp> data;

    static std::string getMyJoinTeamJsonParamWithToken(const std::string& token, const std::string& matchId);

    static const ModelMapping<OVEsportMatchMyJoinClanModelRsp>& mapping();
};
