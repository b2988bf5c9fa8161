/*
 * Maps one past game: both teams and the match are nested objects under keys equal to the member
 * names, without a null mode.
 */
#include "esports/model/OVEsportTeamVSModel.h"

#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamVSModel>& OVEsportTeamVSModel::mapping() {
    using M = OVEsportTeamVSModel;
    static const auto table = ModelMapping<M>()
        .field("leftTeam", &M::leftTeam)
        .field("rightTeam", &M::rightTeam)
        .field("match", &M::match);
    return table;
}
