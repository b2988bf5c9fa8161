#pragma once
// One skill row (every level of a skill is its own row).
#include <cstdint>
#include <string>

#include "8_db/dbManager/FZDbBase.h"

class OVSkillModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
    OptString icon;
    OptString desc;
    OptString skill_CD;   // milliseconds as stored; seconds joined by "/" after the all-levels query
    OptString expend_MP;
    OptString distance;
    OptString injury;
    OptString tip;
    OptString show;
    OptString skillKey;   // "Q", "W", "E" or "R" when read for a hero's slot

    // The skill picture: always derived from the code.
    std::string getIconUrlString() const;
};
