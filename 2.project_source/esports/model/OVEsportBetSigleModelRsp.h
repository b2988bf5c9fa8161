#pragma once
// The esports reply that carries one bet.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetSigleModelDataRsp;

class OVEsportBetSigleModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportBetSigleModelDataRsp> data;

    static const ModelMapping<OVEsportBetSigleModelRsp>& mapping();
};
