/*
 * Maps one honour from a reply; "id" lands in honorId, and null numbers are read as zero while the
 * texts have no null rule here.
 */
#include "community/model/OVBattleHonorModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleHonorModel>& OVBattleHonorModel::mapping() {
    using M = OVBattleHonorModel;
    static const auto table = ModelMapping<M>()
        .field("id", &M::honorId, NullMapping::AsZero)
        .field("gid", &M::gid, NullMapping::AsZero)
        .field("htime", &M::htime)
        .field("gamename", &M::gamename)
        .field("prize", &M::prize);
    return table;
}
