#pragma once
// One option of a bet with its odds.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;

class OVEsportBetOptionModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;

    static const ModelMapping<OVEsportBetOptionModel>& mapping();
};
