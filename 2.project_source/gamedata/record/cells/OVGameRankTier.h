#pragma once
// Tiers and stars of a mode rating: the badge "personal_game_rank_<tier>" and
// the lit stars of the mode rows and the totals cell.
#include <cstdint>
#include <string>

class OVGameRankTier {
public:
    // 0 below 1300, then one tier per 300 points up to 6 from 2800.
    static std::int64_t tierOf(std::int64_t rating);
    // Within tiers 1 to 6: one star below the tier's floor + 100, two below
    // + 200, three above; tier 0 (or any other) lights none.
    static std::int64_t starsOf(std::int64_t rating, std::int64_t tier);
    static std::string badgeImageName(std::int64_t tier);
};
