/*
 * Maps one team's statistics of a game: the team itself as a single model, the bans and the
 * players' figures as lists. The includes supply the element types that the header only
 * forward-declares.
 */
#include "esports/model/OVEsportTeamMatchOffDataModel.h"

#include "esports/model/OVEsportTeamMatchOffDataBanListModel.h"
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamMatchOffDataModel>& OVEsportTeamMatchOffDataModel::mapping() {
    using M = OVEsportTeamMatchOffDataModel;
    static const auto table = ModelMapping<M>()
        .field("team", &M::team)
        .field("banList", &M::banList)
        .field("personalData", &M::personalData);
    return table;
}
