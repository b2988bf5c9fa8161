#pragma once
// The esports reply that carries one university with its administrators.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportSingleUniversityData;

class OVEsportSingleUniversityRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportSingleUniversityData> data;

    static const ModelMapping<OVEsportSingleUniversityRsp>& mapping();
};
