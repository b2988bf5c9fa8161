#pragma once
// One link from a hero to one of its positions.
#include <cstdint>

#include "core/NSObject.h"

class OVHeroRelatePositionModel : public NSObject {
public:
    std::int64_t hero_code = 0;
    std::int64_t position_code = 0;
};
