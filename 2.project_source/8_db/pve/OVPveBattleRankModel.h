/*
 * Carries the values of one rank as plain fields; a new object has code 0, not the 1 of the
 * default rank.
 */
#pragma once
// One military rank.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVPveBattleRankModel : public NSObject {
public:
    std::int64_t code = 0;  // rank 1 is the default rank
    OptString name;
    std::int64_t rankValue = 0;
    std::int64_t weakRankValue = 0;
    std::int64_t featValue = 0;
    std::int64_t payment = 0;
    std::int64_t baseValue = 0;
    OptString icon;
    std::int64_t reward = 0;
    OptString bloodbar;
};
