#pragma once
// The "data" of OVEsportUniversityModelRsp: the universities of a city.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUniversityModel;

class OVEsportUniversityModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportUniversityModel>> universities;

    static const ModelMapping<OVEsportUniversityModelDataRsp>& mapping();
};
