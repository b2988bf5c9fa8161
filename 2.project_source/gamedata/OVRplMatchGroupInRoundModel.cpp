/*
 * Maps one team of a group; OVRplMatchGroupInRoundModelRsp::groups() makes these models one by one
 * from raw team values, not as part of its own mapping.
 */
#include "gamedata/OVRplMatchGroupInRoundModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRplMatchGroupInRoundModel>& OVRplMatchGroupInRoundModel::mapping() {
    using M = OVRplMatchGroupInRoundModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("id", &M::id)
        .field("name", &M::name)
        .field("logo", &M::logo)
        .field("score", &M::score)
        .field("is_promoted", &M::is_promoted);
    return table;
}
