/*
 * Extends the base reply's table with a typed list of ranking rows under "data".
 */
#include "community/model/OVTweetGiftOtherSendOrderModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftOtherSendOrderModelRsp>& OVTweetGiftOtherSendOrderModelRsp::mapping() {
    using M = OVTweetGiftOtherSendOrderModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
