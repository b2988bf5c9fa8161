#pragma once
// The esports reply that carries a list of bets.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModelDataRsp;

class OVEsportBetModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportBetModelDataRsp> data;

    static const ModelMapping<OVEsportBetModelRsp>& mapping();
};
