/*
 * Extends the base reply's table with one typed summary, a single object rather than a list.
 */
#include "community/model/OVTweetGiftOtherSendCharmOrderModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftOtherSendCharmOrderModelRsp>& OVTweetGiftOtherSendCharmOrderModelRsp::mapping() {
    using M = OVTweetGiftOtherSendCharmOrderModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
