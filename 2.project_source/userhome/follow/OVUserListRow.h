#pragma once
// What the follow list, its search and the fans list share about their user
// rows: the row height per device class and the follow-code changes.
#include <cstdint>

namespace OVUserListRow {

// Posted after a follow or unfollow that the server accepted, with
// {"userId": uid as text, "followType": the new code}.
inline constexpr const char* kChangeFollowTypeNotification = "OVMessageTypeOfChangeFollowTypeSuccess";

// 70 points, 82 on the 4.7-inch class, 90 on the 5.5-inch class.
double rowHeight();
// The signed-in user follows the other one (codes 1 and 2).
inline bool isFollowing(std::int64_t followType) { return followType == 1 || followType == 2; }
// The code after an accepted follow (0→1, 3→2) or unfollow (1→0, 2→3);
// other codes stay.
std::int64_t followTypeAfter(std::int64_t followType, bool unfollowed);

}  // namespace OVUserListRow
