#pragma once
// The esports reply that carries a page of amateur matches of a city.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportFoundMatchModelDataRsp;

class OVEsportFoundMatchModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportFoundMatchModelDataRsp> data;

    static const ModelMapping<OVEsportFoundMatchModelRsp>& mapping();
};
