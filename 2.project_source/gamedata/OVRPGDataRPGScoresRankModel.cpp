/*
 * Maps two ranks; the AsZero default and the members' start value both lead to 0, the value for
 * not ranked.
 */
#include "gamedata/OVRPGDataRPGScoresRankModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRPGDataRPGScoresRankModel>& OVRPGDataRPGScoresRankModel::mapping() {
    using M = OVRPGDataRPGScoresRankModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("AverageScoreRank", &M::AverageScoreRank)
        .field("MaxScoreRank", &M::MaxScoreRank);
    return table;
}
