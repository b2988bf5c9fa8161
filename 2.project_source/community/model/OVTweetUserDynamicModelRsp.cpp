/*
 * Builds the timeline reply's table once, adding the typed entries under "data" to the base
 * reply's fields.
 */
#include "community/model/OVTweetUserDynamicModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetUserDynamicModelRsp>& OVTweetUserDynamicModelRsp::mapping() {
    using M = OVTweetUserDynamicModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
