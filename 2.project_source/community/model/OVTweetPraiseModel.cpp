/*
 * Binds the keys of a praising user to the members through one table that all callers share.
 */
#include "community/model/OVTweetPraiseModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetPraiseModel>& OVTweetPraiseModel::mapping() {
    using M = OVTweetPraiseModel;
    constexpr auto zero = NullMapping::AsZero;
    // time is a double but takes the same AsZero option as the integer uid.
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid, zero)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("time", &M::time, zero)
                                  .field("medal", &M::medal);
    return table;
}
