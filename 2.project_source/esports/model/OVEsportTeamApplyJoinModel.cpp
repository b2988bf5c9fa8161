#include "esports/model/OVEsportTeamApplyJoinModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamApplyJoinModel>& OVEsportTeamApplyJoinModel::mapping() {
    using M = OVEsportTeamApplyJoinModel;
    static const auto table = ModelMapping<M>()
        .field("user", &M::user)
        .field("team", &M::team);
    return table;
}
