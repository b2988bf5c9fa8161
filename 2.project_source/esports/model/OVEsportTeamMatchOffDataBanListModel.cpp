/*
 * Gives out the mapping table for a banned hero, built once and shared by its callers.
 */
#include "esports/model/OVEsportTeamMatchOffDataBanListModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamMatchOffDataBanListModel>& OVEsportTeamMatchOffDataBanListModel::mapping() {
    using M = OVEsportTeamMatchOffDataBanListModel;
    static const auto table = ModelMapping<M>();
    return table;
}
