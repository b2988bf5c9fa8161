/*
 * Maps the league list; the code uses AsZero and the list DropBadElements, each given on its field
 * instead of as a table default.
 */
#include "gamedata/OVRplMatchListModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRplMatchListModelRsp>& OVRplMatchListModelRsp::mapping() {
    using M = OVRplMatchListModelRsp;
    static const auto table = ModelMapping<M>()
        .field("code", &M::code, NullMapping::AsZero)
        .field("data", &M::data, NullMapping::DropBadElements);
    return table;
}
