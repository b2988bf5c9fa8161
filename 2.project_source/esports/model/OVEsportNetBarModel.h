#pragma once
// An internet bar or venue.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModel;
class OVEsportMatchDetailModel;

class OVEsportNetBarModel : public NSObject {
public:
    Ref<OVEsportCityModel> city;
    std::vector<Ref<OVEsportMatchDetailModel>> unprofessionalGame;

    static const ModelMapping<OVEsportNetBarModel>& mapping();
};
