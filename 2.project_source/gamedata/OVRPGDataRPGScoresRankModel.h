#pragma once
// A role's ranks by battle power; 0 means not ranked.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRPGDataRPGScoresRankModel : public NSObject {
public:
    std::int64_t AverageScoreRank = 0;
    std::int64_t MaxScoreRank = 0;

    static const ModelMapping<OVRPGDataRPGScoresRankModel>& mapping();
};
