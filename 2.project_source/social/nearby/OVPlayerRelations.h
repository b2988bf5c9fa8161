#pragma once
// What the signed-in user's relations to the players of a list are: their
// medals ("25-4") and follow types ("1-9"), by uid text, asked once for each
// page of players; and following or unfollowing one of them ("1-1" /
// "1-3", unfollow for types 1 and 2). Shared by the player lists.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVEsportUserModel;
class OVLocalFriendsCell;
class UIView;

class OVPlayerRelations : public NSObject {
public:
    // 0 to 3 kept, anything else -1 (no follow state).
    static std::int32_t getFollowType(std::int64_t type);
    // The type after a successful follow or unfollow from `type`.
    static std::int32_t followTypeAfterTap(std::int32_t type);
    static bool tapUnfollows(std::int32_t type) { return type == 1 || type == 2; }
    // The players' uids as decimal texts, each once.
    static std::vector<std::string> uidTexts(const std::vector<Ref<OVEsportUserModel>>& users);

    std::map<std::string, std::vector<std::int64_t>> metaDic;
    std::map<std::string, std::int32_t> followTypeDic;

    // Fills a player row: the follow icon once any follow type is known (-1
    // for a player without one), the player (the signed-in user's own row
    // without a follow icon) and the medals when known.
    void showPlayerInCell(OVLocalFriendsCell& cell, const Ref<OVEsportUserModel>& player) const;

    // Each stores what its reply brings and then runs `changed`; a failure
    // changes nothing.
    void loadMetaWithArray(const std::vector<Ref<OVEsportUserModel>>& users, std::function<void()> changed);
    void loadFollowTypeWithArray(const std::vector<Ref<OVEsportUserModel>>& users, std::function<void()> changed);
    // Follows or unfollows under a progress HUD on `view`; a code-0 reply
    // runs `succeeded` with the new type, a failure shows "关注失败" or
    // "取消关注失败", any other reply nothing.
    static void tapFollow(std::int64_t uid, std::int32_t type, const Ref<UIView>& view,
                          std::function<void(std::int32_t newType)> succeeded);
};
