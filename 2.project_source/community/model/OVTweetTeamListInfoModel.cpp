/*
 * Binds the keys of a team to the members through one shared table. The detail model inherits this
 * table, so a key added or changed here also changes how team details are filled.
 */
#include "community/model/OVTweetTeamListInfoModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetTeamListInfoModel>& OVTweetTeamListInfoModel::mapping() {
    using M = OVTweetTeamListInfoModel;
    constexpr auto zero = NullMapping::AsZero;
    // members and fans are counts held as integers, so they take the AsZero option like the ids.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("angel_uid", &M::angel_uid, zero)
                                  .field("members", &M::members, zero)
                                  .field("fans", &M::fans, zero)
                                  .field("charm", &M::charm, zero)
                                  .field("add_time", &M::add_time, zero)
                                  .field("name", &M::name)
                                  .field("angel_name", &M::angel_name)
                                  .field("info", &M::info)
                                  .field("icon", &M::icon);
    return table;
}
