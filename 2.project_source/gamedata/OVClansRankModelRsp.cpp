/*
 * Maps the ranking reply's code and teams through a table built once, on the first call.
 */
#include "gamedata/OVClansRankModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVClansRankModelRsp>& OVClansRankModelRsp::mapping() {
    using M = OVClansRankModelRsp;
    static const auto table = ModelMapping<M>()
        .field("code", &M::code, NullMapping::AsZero)
        .field("data", &M::data);
    return table;
}
