/*
 * Maps the score and rank of the PVE summary; a null in either reads as 0.
 */
#include "gamedata/OVGainRPGDataModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGainRPGDataModel>& OVGainRPGDataModel::mapping() {
    using M = OVGainRPGDataModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("Score", &M::score)
        .field("Rank", &M::rank);
    return table;
}
