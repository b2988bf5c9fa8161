/*
 * Binds the keys of an update message to the members through one table, built on the first call.
 */
#include "community/model/OVTweetMessageOfUpdateModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfUpdateModel>& OVTweetMessageOfUpdateModel::mapping() {
    using M = OVTweetMessageOfUpdateModel;
    constexpr auto zero = NullMapping::AsZero;
    // from_uid is a text and goes without the AsZero option, while refid is a number and takes it.
    static const auto table = ModelMapping<M>()
                                  .field("isread", &M::isread, zero)
                                  .field("from_uid", &M::from_uid)
                                  .field("msg", &M::msg)
                                  .field("time", &M::time, zero)
                                  .field("refid", &M::refid, zero);
    return table;
}
