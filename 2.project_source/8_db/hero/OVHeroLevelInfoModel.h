/*
 * Plain data that OVDbHeroLevelInfo fills from one row; the level formulas of OVHeroModel do not
 * read it.
 */
#pragma once
// The values of a hero at one level.
#include <cstdint>

#include "core/NSObject.h"

class OVHeroLevelInfoModel : public NSObject {
public:
    // The hero's code, repeated in each of its level rows.
    std::int64_t code = 0;
    std::int64_t level = 0;
    std::int64_t move_speed = 0;
    std::int64_t min_attack = 0;
    std::int64_t max_attack = 0;
    std::int64_t speed = 0;
    std::int64_t defense = 0;
    std::int64_t blood = 0;
    std::int64_t magic = 0;
    std::int64_t defense_injury = 0;
    std::int64_t average_attack = 0;
    std::int64_t power = 0;
};
