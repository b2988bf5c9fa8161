/*
 * Builds the reply's field table once: the base reply's fields plus "data", bound to this class's
 * typed vector.
 */
#include "community/model/OVTweetUserAttentionTeamModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetUserAttentionTeamModelRsp>& OVTweetUserAttentionTeamModelRsp::mapping() {
    using M = OVTweetUserAttentionTeamModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
