/*
 * Holds one game's figures as 64-bit integers that all start at 0, so an object that was never
 * filled reads as zeros. The static mapping() is the link between these members and the JSON keys.
 */
#pragma once
// A second one-game model under the server's own key names; no answer maps
// into it (HeroMode, not HeroModel).
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVProfileAndHistoryHistoryModel : public NSObject {
public:
    std::int64_t Id = 0;
    std::int64_t UserId = 0;
    std::int64_t Result = 0;
    std::int64_t HeroType = 0;
    std::int64_t PlatGold = 0;
    std::int64_t GameGold = 0;
    std::int64_t Score = 0;
    std::int64_t Exp = 0;
    std::int64_t EQ1 = 0;
    std::int64_t EQ2 = 0;
    std::int64_t EQ3 = 0;
    std::int64_t EQ4 = 0;
    std::int64_t EQ5 = 0;
    std::int64_t EQ6 = 0;
    std::int64_t KHA = 0;
    std::int64_t SAA = 0;
    std::int64_t KEA = 0;
    std::int64_t KSA = 0;
    std::int64_t KBA = 0;
    std::int64_t KNA = 0;
    std::int64_t SK = 0;
    std::int64_t SM = 0;
    std::int64_t OPD = 0;
    std::int64_t SD = 0;
    std::int64_t DA = 0;
    std::int64_t Map = 0;
    std::int64_t HeroMode = 0;
    std::int64_t GameTime = 0;
    std::int64_t EndTime = 0;
    std::int64_t EvaluateState = 0;
    std::int64_t GameMode = 0;

    // A member added above also needs an entry in this table, or the mapper has no key for it.
    static const ModelMapping<OVProfileAndHistoryHistoryModel>& mapping();
};
