/*
 * Builds the fans reply's table once, adding typed fans under "data" to the base reply's fields.
 */
#include "community/model/OVTweetUserFansModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetUserFansModelRsp>& OVTweetUserFansModelRsp::mapping() {
    using M = OVTweetUserFansModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
