/*
 * Gives out the mapping table for a player's statistics, built on first use and then kept.
 */
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamMatchOffPersonalDataModel>& OVEsportTeamMatchOffPersonalDataModel::mapping() {
    using M = OVEsportTeamMatchOffPersonalDataModel;
    static const auto table = ModelMapping<M>();
    return table;
}
