#pragma once
// A team (player team, or a team of a match, bet or analysis).
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamHonorModel;
class OVEsportTeamMemberModel;
class OVEsportUniversityModel;

class OVEsportTeamModel : public NSObject {
public:
    std::vector<Ref<OVEsportTeamMemberModel>> members;
    std::vector<Ref<OVEsportTeamHonorModel>> glory;
    Ref<OVEsportUniversityModel> universityBelong;

    static const ModelMapping<OVEsportTeamModel>& mapping();
};
