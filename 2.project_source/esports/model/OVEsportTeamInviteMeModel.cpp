#include "esports/model/OVEsportTeamInviteMeModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamInviteMeModel>& OVEsportTeamInviteMeModel::mapping() {
    using M = OVEsportTeamInviteMeModel;
    static const auto table = ModelMapping<M>()
        .field("user", &M::user)
        .field("team", &M::team);
    return table;
}
