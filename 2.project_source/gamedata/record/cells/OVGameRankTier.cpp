/*
 * Turns a mode rating into a tier, its lit stars and a badge image name, by plain arithmetic.
 */
#include "gamedata/record/cells/OVGameRankTier.h"

std::int64_t OVGameRankTier::tierOf(std::int64_t rating) {
    if (rating < 1300) return 0;
    if (rating >= 2800) return 6;
    // Integer division drops the remainder: 1300 gives 1, 2799 gives 5.
    return (rating - 1000) / 300;
}

std::int64_t OVGameRankTier::starsOf(std::int64_t rating, std::int64_t tier) {
    if (tier < 1 || tier > 6) return 0;
    const std::int64_t floor = 1000 + 300 * tier;
    if (rating < floor + 100) return 1;
    if (rating < floor + 200) return 2;
    return 3;
}

std::string OVGameRankTier::badgeImageName(std::int64_t tier) { return "personal_game_rank_" + std::to_string(tier); }
