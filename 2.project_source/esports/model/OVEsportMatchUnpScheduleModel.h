#pragma once
// A round of an amateur match.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;
class OVEsportTeamModel;

class OVEsportMatchUnpScheduleModel : public NSObject {
public:
    std::vector<Ref<OVEsportMatchModel>> unprofessionalMatch;
    std::vector<Ref<OVEsportTeamModel>> luckyTeams;

    static const ModelMapping<OVEsportMatchUnpScheduleModel>& mapping();
};
