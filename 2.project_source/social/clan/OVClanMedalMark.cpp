/*
 * Reduces an ordered list of medal ids to one badge image name and one name colour, then paints
 * them on the views it is given. The two results are found independently in a single walk, so they
 * may come from different medals.
 */
#include "social/clan/OVClanMedalMark.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVUserMedalModel.h"
#include "medal/OVUserMedalCache.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVClanMedalMark::Mark OVClanMedalMark::markOf(const std::vector<std::int64_t>& medalIds) {
    Mark mark;
    const auto catalogue = OVUserMedalCache::instance()->medalDic();
    bool colourSet = false;
    for (const auto medalId : medalIds) {
        if (!mark.badge.empty() && colourSet) break;
        // Blue also replaces a yellow badge found earlier. If 7 has a verification address but no
        // colour, the ids 7, 1 end blue; if 7 has a colour too, the walk stops before 1 and yellow
        // stays.
        if (medalId == 1) {
            mark.badge = kBlueBadge;
        } else if (mark.badge.empty() && catalogue) {
            const auto found = catalogue->find(std::to_string(medalId));
            if (found != catalogue->end() && found->second && !found->second->vUrl.empty()) mark.badge = kYellowBadge;
        }
        if (!colourSet) {
            if (auto colour = OVUserMedalCache::getMedalNameColor(medalId)) {
                mark.nameColour = colour;
                colourSet = true;
            }
        }
    }
    return mark;
}

void OVClanMedalMark::apply(const std::vector<std::int64_t>& medalIds, const Ref<UIImageView>& badge,
                            const Ref<UILabel>& name, const char* defaultColour) {
    const auto mark = markOf(medalIds);
    if (badge) {
        badge->setHidden(mark.badge.empty());
        // Clearing the image as well keeps a reused view from holding an old badge.
        badge->setImage(mark.badge.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(mark.badge));
    }
    if (name) name->setTextColor(mark.nameColour ? mark.nameColour : UIColor_HexString::colorWithHexString(defaultColour));
}
