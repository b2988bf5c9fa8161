/*
 * Walks the medals in order and settles two separate questions, badge and name colour, each with
 * its own flag, so one medal may answer both or two medals one each.
 */
#include "userhome/level/OVMedalNameMarks.h"

#include <string>

#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVUserMedalModel.h"
#include "medal/OVUserMedalCache.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace OVMedalNameMarks {

void show(const Ref<UIImageView>& badge, const Ref<UILabel>& name, const std::vector<std::int64_t>& medalIds) {
    // Both marks are reset first, so an empty list or medals without marks leave no trace of an
    // earlier call.
    badge->setHidden(true);
    name->setTextColor(UIColor::whiteColor());
    bool badgeSettled = false;
    bool colourSettled = false;
    const auto catalogue = OVUserMedalCache::instance()->medalDic();
    for (const std::int64_t id : medalIds) {
        if (id == 1) {
            badge->setImage(UIImage_Orvyn::ovImageNamed("user_medal_vb.png"));
            badge->setHidden(false);
            badgeSettled = true;
        } else if (!badgeSettled && catalogue) {
            // The catalogue is keyed by the id as text. An unknown id, a null entry or an empty
            // vUrl leaves the badge open for a later medal.
            const auto it = catalogue->find(std::to_string(id));
            if (it != catalogue->end() && it->second && !it->second->vUrl.empty()) {
                badge->setImage(UIImage_Orvyn::ovImageNamed("user_medal_vy.png"));
                badge->setHidden(false);
                badgeSettled = true;
            }
        }
        if (!colourSettled) {
            if (auto colour = OVUserMedalCache::getMedalNameColor(id)) {
                name->setTextColor(colour);
                colourSettled = true;
            }
        }
        if (badgeSettled && colourSettled) break;
    }
}

}  // namespace OVMedalNameMarks
