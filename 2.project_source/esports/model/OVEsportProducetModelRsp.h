#pragma once
// The esports reply that carries one product of the store.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportProducetModelDataRsp;

class OVEsportProducetModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportProducetModelDataRsp> data;

    static const ModelMapping<OVEsportProducetModelRsp>& mapping();
};
