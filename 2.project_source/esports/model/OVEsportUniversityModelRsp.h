#pragma once
// The esports reply that carries the universities of a city.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUniversityModelDataRsp;

class OVEsportUniversityModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportUniversityModelDataRsp> data;

    static const ModelMapping<OVEsportUniversityModelRsp>& mapping();
};
