/*
 * Extends the base reply's table with a typed list of hosts under "data".
 */
#include "community/model/OVTweetHostModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetHostModelRsp>& OVTweetHostModelRsp::mapping() {
    using M = OVTweetHostModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
