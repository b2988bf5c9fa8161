/*
 * Extends the base reply's table with one typed host under "data", not a list.
 */
#include "community/model/OVTweetMainHostModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMainHostModelRsp>& OVTweetMainHostModelRsp::mapping() {
    using M = OVTweetMainHostModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
