#pragma once
// One member of a team.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamMemberModel : public NSObject {
public:
    static const ModelMapping<OVEsportTeamMemberModel>& mapping();
};
