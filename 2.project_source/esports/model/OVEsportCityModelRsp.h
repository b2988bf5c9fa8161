#pragma once
// The esports reply that carries a page of cities.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModelDataRsp;

class OVEsportCityModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportCityModelDataRsp> data;

    static const ModelMapping<OVEsportCityModelRsp>& mapping();
};
