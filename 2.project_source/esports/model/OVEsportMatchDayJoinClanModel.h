#pragma once
// A team enrolled in an amateur match on a day.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;

class OVEsportMatchDayJoinClanModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;

    static const ModelMapping<OVEsportMatchDayJoinClanModel>& mapping();
};
