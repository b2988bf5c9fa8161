#pragma once
// The esports reply that carries a page of a player's amateur matches.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportFoundMatchMineModelDataRsp;

class OVEsportFoundMatchMineModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportFoundMatchMineModelDataRsp> data;

    static const ModelMapping<OVEsportFoundMatchMineModelRsp>& mapping();
};
