/*
 * Finds the picture name by testing closed ranges in rising order: 7 fails 1 to 4 and matches 5 to
 * 8, while 0 and 19 match nothing and give null.
 */
#include "userhome/level/OVHonorLevelIcon.h"

namespace OVHonorLevelIcon {

const char* imageNameForRank(std::int64_t rank) {
    if (rank >= 1 && rank <= 4) return "personal_honor_level_1_4";
    if (rank >= 5 && rank <= 8) return "personal_honor_level_5_8";
    if (rank >= 9 && rank <= 12) return "personal_honor_level_9_12";
    if (rank >= 13 && rank <= 15) return "personal_honor_level_13_15";
    if (rank == 16) return "personal_honor_level_16";
    if (rank == 17) return "personal_honor_level_17";
    if (rank == 18) return "personal_honor_level_18";
    return nullptr;
}

}  // namespace OVHonorLevelIcon
