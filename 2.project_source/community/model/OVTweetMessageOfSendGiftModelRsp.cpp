/*
 * Takes over the base reply's table and adds the typed list of gifts under the key "data".
 */
#include "community/model/OVTweetMessageOfSendGiftModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfSendGiftModelRsp>& OVTweetMessageOfSendGiftModelRsp::mapping() {
    using M = OVTweetMessageOfSendGiftModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
