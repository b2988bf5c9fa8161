/*
 * Holds the highest counts of the seven evaluation titles, each starting at 0, so code that
 * divides by one has to handle zero.
 */
#pragma once
// The maxima of the seven evaluation-title counts.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGainsMaxValuesModel : public NSObject {
public:
    std::int64_t maxMvp = 0;
    std::int64_t maxPd = 0;
    std::int64_t maxPj = 0;
    std::int64_t maxYl = 0;
    std::int64_t maxXs = 0;
    std::int64_t maxPy = 0;
    std::int64_t maxFh = 0;

    static const ModelMapping<OVGainsMaxValuesModel>& mapping();
};
