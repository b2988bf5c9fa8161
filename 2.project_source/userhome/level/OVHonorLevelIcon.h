#pragma once
// The level icon picture by community level: one picture per band of
// levels; none (keep what is shown) outside 1 to 18.
#include <cstdint>

namespace OVHonorLevelIcon {

const char* imageNameForRank(std::int64_t rank);

}  // namespace OVHonorLevelIcon
