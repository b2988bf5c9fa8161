/*
 * Maps the nested "team" object of a group entry; no other key of the entry is read here.
 */
#include "esports/model/ovEsportGroupTeamModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<ovEsportGroupTeamModel>& ovEsportGroupTeamModel::mapping() {
    using M = ovEsportGroupTeamModel;
    static const auto table = ModelMapping<M>()
        .field("team", &M::team);
    return table;
}
