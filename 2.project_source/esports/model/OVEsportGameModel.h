#pragma once
// A professional league.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportScheduModel;
class OVEsportTeamModel;

class OVEsportGameModel : public NSObject {
public:
    Ref<OVEsportScheduModel> nowSchedule;
    std::vector<Ref<OVEsportTeamModel>> attendedTeams;

    static const ModelMapping<OVEsportGameModel>& mapping();
};
