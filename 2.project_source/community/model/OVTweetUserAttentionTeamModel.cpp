/*
 * Binds the keys of a followed team to the members through one table, built on the first call. It
 * stands apart from the team list model's table, so a key added there does not appear here.
 */
#include "community/model/OVTweetUserAttentionTeamModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetUserAttentionTeamModel>& OVTweetUserAttentionTeamModel::mapping() {
    using M = OVTweetUserAttentionTeamModel;
    constexpr auto zero = NullMapping::AsZero;
    // angel_uid and owner_uid are separate keys, and neither stands in for the other.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("name", &M::name)
                                  .field("icon", &M::icon)
                                  .field("info", &M::info)
                                  .field("members", &M::members, zero)
                                  .field("fans", &M::fans, zero)
                                  .field("charm", &M::charm, zero)
                                  .field("angel_uid", &M::angel_uid, zero)
                                  .field("owner_uid", &M::owner_uid, zero)
                                  .field("status", &M::status, zero);
    return table;
}
