/*
 * Adds the typed list of update messages to the keys that the base reply already maps.
 */
#include "community/model/OVTweetMessageOfUpdateModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfUpdateModelRsp>& OVTweetMessageOfUpdateModelRsp::mapping() {
    using M = OVTweetMessageOfUpdateModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
