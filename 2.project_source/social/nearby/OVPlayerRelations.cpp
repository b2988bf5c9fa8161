/*
 * Two tables keyed by uid text, one of medal ids and one of follow types, are filled by batch
 * requests and read back when a player row is drawn. A list hands a page of players to both
 * loaders; their replies merge into the tables, and `changed` then lets the list redraw. A follow
 * tap works apart from the tables: it sends one request and gives the caller the resulting type,
 * so storing that type is left to the caller.
 */
#include "social/nearby/OVPlayerRelations.h"

#include <set>

#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetUserFollowTypeModel.h"
#include "community/model/OVUserMedalModelBatchApi.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "medal/OVUserMedalsView.h"
#include "social/nearby/OVLocalFriendsCell.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIView.h"

std::int32_t OVPlayerRelations::getFollowType(std::int64_t type) {
    return type >= 0 && type <= 3 ? static_cast<std::int32_t>(type) : -1;
}

// Undoes itself on a second tap: 1 goes to 0 and back to 1, 2 goes to 3 and back to 2. A type of
// -1 counts as not followed, so a tap follows and gives 1.
std::int32_t OVPlayerRelations::followTypeAfterTap(std::int32_t type) {
    if (tapUnfollows(type)) return type == 2 ? 3 : 0;
    return type == 3 ? 2 : 1;
}

std::vector<std::string> OVPlayerRelations::uidTexts(const std::vector<Ref<OVEsportUserModel>>& users) {
    // The set drops repeated players and sorts the uids as text, so "10" comes before "9"; the
    // result does not keep the order of the rows.
    std::set<std::string> uids;
    for (const auto& user : users) {
        if (user) uids.insert(std::to_string(user->uid));
    }
    return {uids.begin(), uids.end()};
}

void OVPlayerRelations::loadMetaWithArray(const std::vector<Ref<OVEsportUserModel>>& users,
                                          std::function<void()> changed) {
    // The request does not keep this object alive. If the list is gone when the reply comes, the
    // lock fails and neither the table nor `changed` is touched.
    Weak<OVPlayerRelations> weak = weakSelf<OVPlayerRelations>();
    OVPostApiClient::batchGetUserMetaListWithUids(
        uidTexts(users),
        [weak, changed](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVUserMedalModelBatchApi>(reply);
            if (!self || !rsp) return;
            for (const auto& item : rsp->data) {
                const Value* uid = objectForKey(item, "uid");
                const Value* medal = objectForKey(item, "medal");
                if (!uid || !medal) continue;
                // Entries are merged, not replaced as a whole: medals of earlier pages stay, and a
                // uid that comes again takes its newer list.
                self->metaDic[stringValue(uid)] = OVUserMedalsView::medalIdsOf(*medal);
            }
            if (changed) changed();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVPlayerRelations::loadFollowTypeWithArray(const std::vector<Ref<OVEsportUserModel>>& users,
                                                std::function<void()> changed) {
    Weak<OVPlayerRelations> weak = weakSelf<OVPlayerRelations>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_9ParamsWithuids(uidTexts(users)), "1-9",
        [weak, changed](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVTweetUserFollowTypeModel>(reply);
            if (!self || !rsp) return;
            for (const auto& item : rsp->data) {
                const Value* uid = objectForKey(item, "uid");
                const Value* type = objectForKey(item, "followtype");
                if (!uid || !type) continue;
                // The uid is read as a number and written back as decimal text, the same form that
                // showPlayerInCell builds for its lookup.
                self->followTypeDic[std::to_string(integerValue(uid))] = getFollowType(integerValue(type));
            }
            if (changed) changed();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVPlayerRelations::tapFollow(std::int64_t uid, std::int32_t type, const Ref<UIView>& view,
                                  std::function<void(std::int32_t newType)> succeeded) {
    // Decided once from the type before the request, so the parameters, the request code and the
    // failure text agree.
    const bool unfollow = tapUnfollows(type);
    ProgressHUD::showHUDAddedTo(view, true);
    const Weak<UIView> weakView = view;
    OVTweetApiClient::basePostWithParam(
        unfollow ? OVTweetApiClient::buildV2_1_3ParamsWithuid(uid) : OVTweetApiClient::buildV2_1_1ParamsWithuid(uid),
        unfollow ? "1-3" : "1-1", ModelClass::of<OVPostBaseModel>(),
        [weakView, type, succeeded](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto shown = weakView.lock()) ProgressHUD::hideAllHUDsForView(shown, true);
            auto rsp = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!rsp || rsp->code != 0) return;
            if (succeeded) succeeded(followTypeAfterTap(type));
        },
        [weakView, unfollow](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto shown = weakView.lock()) ProgressHUD::hideAllHUDsForView(shown, true);
            OVHudUtil::showText(unfollow ? "取消关注失败" : "关注失败");
        });
}

void OVPlayerRelations::showPlayerInCell(OVLocalFriendsCell& cell, const Ref<OVEsportUserModel>& player) const {
    if (!player) return;
    const std::string uid = std::to_string(player->uid);
    // While the table is empty the cell's follow icon is not touched here; once it holds any
    // entry, a player without one is shown as unknown.
    if (!followTypeDic.empty()) {
        const auto found = followTypeDic.find(uid);
        cell.showFollTypeWithType(found == followTypeDic.end() ? OVLocalFriendsCell::kFollowTypeUnknown : found->second);
    }
    const auto& signedIn = OVPostApiData::sharedInstance()->userInfo();
    // With nobody signed in the second argument is false, so no row counts as the user's own.
    cell.showInfoWithUserModel(player, signedIn && player->uid == signedIn->uid, false);
    const auto medals = metaDic.find(uid);
    if (medals != metaDic.end()) cell.showMetaInfo(medals->second);
}
