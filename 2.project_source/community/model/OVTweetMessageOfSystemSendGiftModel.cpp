/*
 * Binds the keys of a gift system message to the members, whose names match the keys, through one
 * shared table.
 */
#include "community/model/OVTweetMessageOfSystemSendGiftModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfSystemSendGiftModel>& OVTweetMessageOfSystemSendGiftModel::mapping() {
    using M = OVTweetMessageOfSystemSendGiftModel;
    constexpr auto zero = NullMapping::AsZero;
    // The four integers take the AsZero option; content, the only text, does not.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("uid", &M::uid, zero)
                                  .field("isread", &M::isread, zero)
                                  .field("time", &M::time, zero)
                                  .field("content", &M::content);
    return table;
}
