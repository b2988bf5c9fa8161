#pragma once
// The esports reply that carries the player's guessing history.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMyBetHistoryDicDataRsp;

class OVEsportMyBetHistoryModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportMyBetHistoryDicDataRsp> data;

    static const ModelMapping<OVEsportMyBetHistoryModelRsp>& mapping();
};
