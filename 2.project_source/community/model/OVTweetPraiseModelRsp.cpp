/*
 * Adds the typed list of praising users to the base reply's key table.
 */
#include "community/model/OVTweetPraiseModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetPraiseModelRsp>& OVTweetPraiseModelRsp::mapping() {
    using M = OVTweetPraiseModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
