#pragma once
// The esports reply that carries the player's bets with the profit on each.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMyBetDicModelDataRsp;

class OVEsportMyBetModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportMyBetDicModelDataRsp> data;

    static const ModelMapping<OVEsportMyBetModelRsp>& mapping();
};
