/*
 * Extends the base reply's table with a typed list of gift records under "data", one element per
 * record.
 */
#include "community/model/OVTweetGiftOtherSendOrderDetailModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftOtherSendOrderDetailModelRsp>& OVTweetGiftOtherSendOrderDetailModelRsp::mapping() {
    using M = OVTweetGiftOtherSendOrderDetailModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
