#pragma once
// A university.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModel;
class OVEsportUserModel;

class OVEsportUniversityModel : public NSObject {
public:
    Ref<OVEsportCityModel> city;
    std::vector<Ref<OVEsportUserModel>> administrator;

    static const ModelMapping<OVEsportUniversityModel>& mapping();
};
