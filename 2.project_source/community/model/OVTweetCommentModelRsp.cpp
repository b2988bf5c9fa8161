/*
 * Extends the base reply's table with a typed list of comments under "data".
 */
#include "community/model/OVTweetCommentModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetCommentModelRsp>& OVTweetCommentModelRsp::mapping() {
    using M = OVTweetCommentModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
