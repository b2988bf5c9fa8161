/*
 * Binds the keys of a team's fan to the members through one table, built on the first call and
 * shared afterwards.
 */
#include "community/model/OVTweetTeamFansModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetTeamFansModel>& OVTweetTeamFansModel::mapping() {
    using M = OVTweetTeamFansModel;
    constexpr auto zero = NullMapping::AsZero;
    // fans is a number like charm and follow, not a list, so it takes the AsZero option too.
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid, zero)
                                  .field("status", &M::status, zero)
                                  .field("follow", &M::follow, zero)
                                  .field("charm", &M::charm, zero)
                                  .field("fans", &M::fans, zero)
                                  .field("photourl", &M::photourl)
                                  .field("email", &M::email)
                                  .field("username", &M::username);
    return table;
}
