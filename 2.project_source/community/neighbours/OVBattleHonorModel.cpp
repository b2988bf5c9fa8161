/*
 * Builds a table with a single key, "uid", the one member this model has.
 */
#include "community/neighbours/OVBattleHonorModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleHonorModel>& OVBattleHonorModel::mapping() {
    using M = OVBattleHonorModel;
    static const auto table = ModelMapping<M>()
        .field("uid", &M::uid, NullMapping::AsZero);
    return table;
}
