/*
 * Adds the typed list of collected entries to the base reply's key table.
 */
#include "community/model/OVTweetStoreModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetStoreModelRsp>& OVTweetStoreModelRsp::mapping() {
    using M = OVTweetStoreModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
