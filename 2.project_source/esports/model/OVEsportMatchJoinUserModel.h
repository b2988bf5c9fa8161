#pragma once
// A player enrolled in an amateur match.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;
class OVEsportUserModel;

class OVEsportMatchJoinUserModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;
    Ref<OVEsportUserModel> user;

    static const ModelMapping<OVEsportMatchJoinUserModel>& mapping();
};
