#pragma once
// One past game between two teams.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;
class OVEsportTeamModel;

class OVEsportTeamVSModel : public NSObject {
public:
    Ref<OVEsportTeamModel> leftTeam;
    Ref<OVEsportTeamModel> rightTeam;
    Ref<OVEsportMatchModel> match;

    static const ModelMapping<OVEsportTeamVSModel>& mapping();
};
