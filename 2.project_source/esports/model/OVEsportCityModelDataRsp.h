#pragma once
// The "data" of OVEsportCityModelRsp: a page of cities.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModel;

class OVEsportCityModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportCityModel>> cities;

    static const ModelMapping<OVEsportCityModelDataRsp>& mapping();
};
