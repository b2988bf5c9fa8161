/*
 * Maps a team from a reply.
 */
#include "community/model/OVBattleModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleModel>& OVBattleModel::mapping() {
    using M = OVBattleModel;
    // The null rule is set once for the table, before the fields, instead of per field. "username"
    // fills name, and is_follow has no entry, so mapping leaves it alone.
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("uid", &M::uid)
        .field("username", &M::name)
        .field("icon", &M::icon)
        .field("fans", &M::fans)
        .field("follow", &M::follow)
        .field("charm", &M::charm)
        .field("info", &M::info)
        .field("logo", &M::logo)
        .field("members", &M::members)
        .field("add_time", &M::add_time)
        .field("medal", &M::medal)
        .field("sort", &M::sort);
    return table;
}
