/*
 * Maps the device's resolution class to a row height and a follow code to its successor; a
 * repeated change has no effect, so unfollowing at code 0 gives 0.
 */
#include "userhome/follow/OVUserListRow.h"

#include "6_util/UIDevice+Category.h"

namespace OVUserListRow {

double rowHeight() {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return 82;
        case 7: return 90;
        default: return 70;
    }
}

std::int64_t followTypeAfter(std::int64_t followType, bool unfollowed) {
    if (unfollowed) {
        if (followType == 1) return 0;
        if (followType == 2) return 3;
    } else {
        if (followType == 0) return 1;
        if (followType == 3) return 2;
    }
    return followType;
}

}  // namespace OVUserListRow
