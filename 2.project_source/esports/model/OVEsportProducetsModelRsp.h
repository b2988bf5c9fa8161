#pragma once
// The esports reply that carries the store's products.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportProducetsModelDataRsp;

class OVEsportProducetsModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportProducetsModelDataRsp> data;

    static const ModelMapping<OVEsportProducetsModelRsp>& mapping();
};
