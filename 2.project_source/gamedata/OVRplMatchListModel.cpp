/*
 * Maps one league, with id and state as integers and the rest as texts; the two season periods are
 * worded strings, so they cannot be compared as dates.
 */
#include "gamedata/OVRplMatchListModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRplMatchListModel>& OVRplMatchListModel::mapping() {
    using M = OVRplMatchListModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("id", &M::id)
        .field("name", &M::name)
        .field("desc", &M::desc)
        .field("logo", &M::logo)
        .field("state", &M::state)
        .field("regular_season_duration", &M::regular_season_duration)
        .field("playoffs_duration", &M::playoffs_duration);
    return table;
}
