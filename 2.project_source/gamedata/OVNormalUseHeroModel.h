/*
 * Carries the figures of one hero as 64-bit integers that start at 0, with the table that fills
 * them from JSON; OVNormalUseHeroRsp holds a list of these.
 */
#pragma once
// One most-used hero of the most-used hero list.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVNormalUseHeroModel : public NSObject {
public:
    std::int64_t id_ = 0;
    std::int64_t roleId = 0;
    std::int64_t heroType = 0;
    std::int64_t amount = 0;
    std::int64_t wins = 0;
    std::int64_t kHA = 0;
    std::int64_t sAA = 0;
    std::int64_t outputDamage = 0;
    std::int64_t gameGold = 0;
    std::int64_t destroyBuild = 0;
    std::int64_t gameMode = 0;

    static const ModelMapping<OVNormalUseHeroModel>& mapping();
};
