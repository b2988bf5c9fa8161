#pragma once
// One skill of a PVE boss.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVPveBossSkillModel : public NSObject {
public:
    std::int64_t code = 0;   // the boss
    std::int64_t order = 0;
    OptString skillTip;
    OptString skillDesc;
};
