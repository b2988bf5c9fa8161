/*
 * Extends the base reply's table with one typed entry under "data".
 */
#include "community/model/OVTweetDetailModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetDetailModelRsp>& OVTweetDetailModelRsp::mapping() {
    using M = OVTweetDetailModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
