/*
 * Extends the base reply's table with a typed list of gifts under "data".
 */
#include "community/model/OVTweetGiftModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftModelRsp>& OVTweetGiftModelRsp::mapping() {
    using M = OVTweetGiftModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
