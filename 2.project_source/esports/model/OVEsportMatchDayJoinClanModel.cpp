#include "esports/model/OVEsportMatchDayJoinClanModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchDayJoinClanModel>& OVEsportMatchDayJoinClanModel::mapping() {
    using M = OVEsportMatchDayJoinClanModel;
    static const auto table = ModelMapping<M>()
        .field("team", &M::team);
    return table;
}
