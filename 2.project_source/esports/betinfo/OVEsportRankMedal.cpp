/*
 * Turns a place counted from 0 into its medal image; the bound check keeps the name table from
 * being overrun.
 */
#include "esports/betinfo/OVEsportRankMedal.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIImage.h"

Ref<UIImage> OVEsportRankMedal::medalForIndex(std::size_t index) {
    static const char* const kMedalNames[] = {"charm_rank_1.png", "charm_rank_2.png", "charm_rank_3.png"};
    if (index >= 3) return nullptr;
    return UIImage_Orvyn::ovImageNamed(kMedalNames[index]);
}
