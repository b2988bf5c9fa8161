/*
 * Maps a round's reply with a null policy per field: AsZero for the numeric code, DropBadElements
 * for the match list.
 */
#include "gamedata/OVRplMatchGroupInGameRoundModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRplMatchGroupInGameRoundModelRsp>& OVRplMatchGroupInGameRoundModelRsp::mapping() {
    using M = OVRplMatchGroupInGameRoundModelRsp;
    static const auto table = ModelMapping<M>()
        .field("code", &M::code, NullMapping::AsZero)
        .field("data", &M::data, NullMapping::DropBadElements);
    return table;
}
