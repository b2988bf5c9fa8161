#pragma once
// The esports reply that carries the player's orders on a bet.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportOrderModelDataRsp;

class OVEsportOrderModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportOrderModelDataRsp> data;

    static const ModelMapping<OVEsportOrderModelRsp>& mapping();
};
