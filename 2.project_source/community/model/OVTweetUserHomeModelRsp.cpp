/*
 * Builds the home reply's table once, adding a single header object under "data" to the base
 * fields.
 */
#include "community/model/OVTweetUserHomeModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetUserHomeModelRsp>& OVTweetUserHomeModelRsp::mapping() {
    using M = OVTweetUserHomeModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
