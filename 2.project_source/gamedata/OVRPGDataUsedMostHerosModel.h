#pragma once
// One most-used hero of the PVE answer; `total` is set by the page.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRPGDataUsedMostHerosModel : public NSObject {
public:
    std::int64_t heroType = 0;
    std::int64_t amount = 0;
    std::int64_t wins = 0;
    std::int64_t kHA = 0;
    std::int64_t sAA = 0;
    std::int64_t total = 0;  // not mapped

    static const ModelMapping<OVRPGDataUsedMostHerosModel>& mapping();
};
