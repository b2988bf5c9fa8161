#pragma once
// The "data" of OVEsportSingleUniversityRsp: one university with its administrators.
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUniversityModel;

class OVEsportSingleUniversityData : public NSObject {
public:
    Ref<OVEsportUniversityModel> university;

    static const ModelMapping<OVEsportSingleUniversityData>& mapping();
};
