/*
 * Maps the two nested parts of a league: one OVEsportScheduModel under "nowSchedule" and a list of
 * OVEsportTeamModel under "attendedTeams".
 */
#include "esports/model/OVEsportGameModel.h"

#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGameModel>& OVEsportGameModel::mapping() {
    using M = OVEsportGameModel;
    static const auto table = ModelMapping<M>()
        .field("nowSchedule", &M::nowSchedule)
        .field("attendedTeams", &M::attendedTeams);
    return table;
}
