#pragma once
// A position heroes can play.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVHeroPositionModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
};
