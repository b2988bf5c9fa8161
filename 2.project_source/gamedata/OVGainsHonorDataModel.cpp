/*
 * Maps the honour figures from their capitalised reply keys; the table's default null rule covers
 * all four.
 */
#include "gamedata/OVGainsHonorDataModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGainsHonorDataModel>& OVGainsHonorDataModel::mapping() {
    using M = OVGainsHonorDataModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("TotalGames", &M::totalGames)
        .field("Score", &M::score)
        .field("Title", &M::title)
        .field("Rank", &M::rank);
    return table;
}
