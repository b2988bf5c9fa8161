#pragma once
// One honour of a team.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGameModel;

class OVEsportTeamHonorModel : public NSObject {
public:
    Ref<OVEsportGameModel> game;

    static const ModelMapping<OVEsportTeamHonorModel>& mapping();
};
