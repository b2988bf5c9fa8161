/*
 * Maps a group's "teams" array to ovEsportGroupTeamModel entries and its "schedule" object to a
 * single OVEsportScheduModel.
 */
#include "esports/model/OVEsportGroupModel.h"

#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/ovEsportGroupTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGroupModel>& OVEsportGroupModel::mapping() {
    using M = OVEsportGroupModel;
    static const auto table = ModelMapping<M>()
        .field("teams", &M::teams)
        .field("schedule", &M::schedule);
    return table;
}
