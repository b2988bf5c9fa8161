/*
 * Builds the team's field table once and returns the same object on every call.
 */
#include "community/neighbours/OVBattleModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleModel>& OVBattleModel::mapping() {
    using M = OVBattleModel;
    // The numeric members are registered with NullMapping::AsZero; the texts and the raw medal are
    // not. add_time belongs to the texts, as it is stored as a string.
    static const auto table = ModelMapping<M>()
        .field("uid", &M::uid, NullMapping::AsZero)
        .field("name", &M::name)
        .field("icon", &M::icon)
        .field("fans", &M::fans, NullMapping::AsZero)
        .field("follow", &M::follow, NullMapping::AsZero)
        .field("charm", &M::charm, NullMapping::AsZero)
        .field("info", &M::info)
        .field("logo", &M::logo)
        .field("members", &M::members, NullMapping::AsZero)
        .field("add_time", &M::add_time)
        .field("medal", &M::medal)
        .field("sort", &M::sort, NullMapping::AsZero)
        .field("is_follow", &M::is_follow, NullMapping::AsZero);
    return table;
}
