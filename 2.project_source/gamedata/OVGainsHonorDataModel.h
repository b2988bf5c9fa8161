/*
 * Holds four honour numbers that start at 0, so an unfilled object looks the same as an answer of
 * zeros.
 */
#pragma once
// Honour figures of a profile answer.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGainsHonorDataModel : public NSObject {
public:
    std::int64_t totalGames = 0;
    std::int64_t score = 0;
    std::int64_t title = 0;
    std::int64_t rank = 0;

    static const ModelMapping<OVGainsHonorDataModel>& mapping();
};
