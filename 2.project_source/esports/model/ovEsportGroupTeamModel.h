#pragma once
// A team's standing inside a group.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;

class ovEsportGroupTeamModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;

    static const ModelMapping<ovEsportGroupTeamModel>& mapping();
};
