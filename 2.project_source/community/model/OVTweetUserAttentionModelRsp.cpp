/*
 * Adds the typed list of followed users to the base reply's keys, in a table built once.
 */
#include "community/model/OVTweetUserAttentionModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetUserAttentionModelRsp>& OVTweetUserAttentionModelRsp::mapping() {
    using M = OVTweetUserAttentionModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
