/*
 * Adds the typed list of mentions to the base reply's keys; the element type brings its own table.
 */
#include "community/model/OVTweetMessageOfAtMeBoardModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfAtMeBoardModelRsp>& OVTweetMessageOfAtMeBoardModelRsp::mapping() {
    using M = OVTweetMessageOfAtMeBoardModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
