#include "esports/model/OVEsportMatchModel.h"

#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchModel>& OVEsportMatchModel::mapping() {
    using M = OVEsportMatchModel;
    static const auto table = ModelMapping<M>()
        .field("leftTeam", &M::leftTeam)
        .field("rightTeam", &M::rightTeam)
        .field("winnerTeam", &M::winnerTeam)
        .field("game", &M::game)
        .field("schedule", &M::schedule)
        .field("bet", &M::bet);
    return table;
}
