#pragma once
// A match (professional, or a round of an amateur match).
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;
class OVEsportGameModel;
class OVEsportScheduModel;
class OVEsportTeamModel;

class OVEsportMatchModel : public NSObject {
public:
    Ref<OVEsportTeamModel> leftTeam;
    Ref<OVEsportTeamModel> rightTeam;
    Ref<OVEsportTeamModel> winnerTeam;
    Ref<OVEsportGameModel> game;
    Ref<OVEsportScheduModel> schedule;
    std::vector<Ref<OVEsportBetModel>> bet;

    static const ModelMapping<OVEsportMatchModel>& mapping();
};
