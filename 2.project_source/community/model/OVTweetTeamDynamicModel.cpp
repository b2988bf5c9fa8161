/*
 * Binds the keys of a team's timeline entry to the members, whose names match the keys. The table
 * is built on the first call, and every caller gets a reference to that one object.
 */
#include "community/model/OVTweetTeamDynamicModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetTeamDynamicModel>& OVTweetTeamDynamicModel::mapping() {
    using M = OVTweetTeamDynamicModel;
    constexpr auto zero = NullMapping::AsZero;
    // The six integers take the AsZero option and the five texts do not. A new number needs its
    // option set here as well as its default in the header.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("uid", &M::uid, zero)
                                  .field("purview", &M::purview, zero)
                                  .field("praise_num", &M::praise_num, zero)
                                  .field("comment_num", &M::comment_num, zero)
                                  .field("pub_time", &M::pub_time, zero)
                                  .field("content", &M::content)
                                  .field("location", &M::location)
                                  .field("ids", &M::ids)
                                  .field("avatar", &M::avatar)
                                  .field("url", &M::url);
    return table;
}
