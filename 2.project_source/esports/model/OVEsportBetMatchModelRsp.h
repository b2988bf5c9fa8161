#pragma once
// The esports reply that carries one match to guess on, with its bets.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetMatchModelDataRsp;

class OVEsportBetMatchModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportBetMatchModelDataRsp> data;

    static const ModelMapping<OVEsportBetMatchModelRsp>& mapping();
};
