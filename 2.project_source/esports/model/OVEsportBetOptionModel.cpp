/*
 * Maps the "team" object of a bet option, through a table built on the first call.
 */
#include "esports/model/OVEsportBetOptionModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetOptionModel>& OVEsportBetOptionModel::mapping() {
    using M = OVEsportBetOptionModel;
    static const auto table = ModelMapping<M>()
        .field("team", &M::team);
    return table;
}
