#pragma once
// A university of the esports server, with the city it lies in and its
// esports administrators.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModel;
class OVEsportUserModel;

class OVEsportUniversityModel : public NSObject {
public:
    std::string universityId;
    std::string name;
    std::string quanPin;
    std::string jianPin;
    Ref<OVEsportCityModel> city;
    std::vector<Ref<OVEsportUserModel>> administrator;

    static const ModelMapping<OVEsportUniversityModel>& mapping();
};
