#pragma once
// The medals of the first three places of every guessing ranking.
#include <cstddef>

#include "core/NSObject.h"

class UIImage;

class OVEsportRankMedal {
public:
    // "charm_rank_1.png" to "charm_rank_3.png" for indexes 0 to 2; none after.
    static Ref<UIImage> medalForIndex(std::size_t index);
};
