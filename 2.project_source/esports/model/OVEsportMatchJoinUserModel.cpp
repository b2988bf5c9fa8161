#include "esports/model/OVEsportMatchJoinUserModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchJoinUserModel>& OVEsportMatchJoinUserModel::mapping() {
    using M = OVEsportMatchJoinUserModel;
    static const auto table = ModelMapping<M>()
        .field("team", &M::team)
        .field("user", &M::user);
    return table;
}
