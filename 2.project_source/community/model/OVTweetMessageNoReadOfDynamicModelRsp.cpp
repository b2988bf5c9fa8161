/*
 * Extends the base reply's key table with a typed "data" list, so one table fills both parts of
 * the reply.
 */
#include "community/model/OVTweetMessageNoReadOfDynamicModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageNoReadOfDynamicModelRsp>& OVTweetMessageNoReadOfDynamicModelRsp::mapping() {
    using M = OVTweetMessageNoReadOfDynamicModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
