/*
 * Combines the base reply's keys with the typed list of gift messages, so the inherited members
 * are filled as well.
 */
#include "community/model/OVTweetMessageOfSystemSendGiftModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfSystemSendGiftModelRsp>& OVTweetMessageOfSystemSendGiftModelRsp::mapping() {
    using M = OVTweetMessageOfSystemSendGiftModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
