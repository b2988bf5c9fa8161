#pragma once
// An honour of a team.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVDbHonorModel : public NSObject {
public:
    std::int64_t team_id = 0;
    std::int64_t year = 0;
    OptString game;
    OptString title;
    std::int64_t order_by = 0;
};
