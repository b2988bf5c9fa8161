#pragma once
// An application to join a team.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;
class OVEsportUserModel;

class OVEsportTeamApplyJoinModel : public NSObject {
public:
    Ref<OVEsportUserModel> user;
    Ref<OVEsportTeamModel> team;

    static const ModelMapping<OVEsportTeamApplyJoinModel>& mapping();
};
