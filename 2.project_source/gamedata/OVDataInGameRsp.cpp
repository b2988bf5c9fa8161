/*
 * Maps the answer's code and its nested body; a null code reads as 0.
 */
#include "gamedata/OVDataInGameRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVDataInGameRsp>& OVDataInGameRsp::mapping() {
    using M = OVDataInGameRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .field("data", &M::data);
    return table;
}
