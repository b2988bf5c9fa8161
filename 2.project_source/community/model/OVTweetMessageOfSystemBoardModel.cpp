/*
 * Binds the keys of a forum system message to the members through one table that lives on after
 * the first call.
 */
#include "community/model/OVTweetMessageOfSystemBoardModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfSystemBoardModel>& OVTweetMessageOfSystemBoardModel::mapping() {
    using M = OVTweetMessageOfSystemBoardModel;
    constexpr auto zero = NullMapping::AsZero;
    // Only msg is a text, so it alone goes without the AsZero option.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("fid", &M::fid, zero)
                                  .field("msg", &M::msg)
                                  .field("time", &M::time, zero)
                                  .field("tid", &M::tid, zero);
    return table;
}
