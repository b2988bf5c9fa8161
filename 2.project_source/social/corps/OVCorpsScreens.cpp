/*
 * Gives the team screens their shared colour, sizes, player lookup, navigation and invitation.
 * Pages are built by the router from a screen name and text parameters, then pushed if there is a
 * navigation controller. The player lookups read the shared session at each call, so they follow a
 * sign-in or sign-out. An invitation shows a HUD, sends the request and reports the result on the
 * same view if that still exists.
 */
#include "social/corps/OVCorpsScreens.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/api/OVMatchApiClient.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"

Ref<UIColor> OVCorpsScreens::backgroundColor() { return UIColor_HexString::colorWithHexString("0xe2e2e2"); }

void OVCorpsScreens::pushUserHome(const Ref<UINavigationController>& nav, std::int64_t uid) {
    if (!nav) return;
    // The home pages live above this library; the router builds them by name.
    auto home = OVAppInnerJumpHelper::screenFor({"OVTweetHomeVC", {{"uid", std::to_string(uid)}}, {}, {}});
    // Must be set before the push, since UIKit reads it when the controller goes onto the stack.
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}

void OVCorpsScreens::pushTeamDetail(const Ref<UINavigationController>& nav, const std::string& teamId) {
    if (!nav) return;
    auto detail = OVAppInnerJumpHelper::screenFor({"OVCropsDetailVC", {{"teamId", teamId}}, {}, {}});
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}

double OVCorpsScreens::sizeForDevice(double other, double class6, double class7) {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return class6;
        case 7: return class7;
        default: return other;
    }
}

Ref<OVEsportUserModel> OVCorpsScreens::viewerProfile() { return OVPostApiData::sharedInstance()->esportUserInfo(); }

std::int64_t OVCorpsScreens::viewerUid() {
    const auto session = OVPostApiData::sharedInstance();
    // An esports uid of 0 counts as not set: a profile with uid 0 and a community uid of 25 gives
    // 25.
    if (const auto& profile = session->esportUserInfo(); profile && profile->uid != 0) return profile->uid;
    return session->userInfo() ? session->userInfo()->uid : 0;
}

void OVCorpsScreens::inviteUser(const Ref<UIView>& view, const std::string& teamId, std::int64_t uid) {
    // Checked before the HUD goes up, so this path has none to take down.
    if (teamId.empty()) {
        ProgressHUD_OVAdd::showError("邀请失败", view);
        return;
    }
    ProgressHUD_OVAdd::showMessag("", view);
    // The request may outlast the screen, so both callbacks hold the view weakly and do nothing
    // once it is gone.
    const Weak<UIView> weakView = view;
    OVMatchApiClient::inviteJoinToTeam(
        teamId, uid,
        [weakView](bool ok, const std::optional<std::string>& message) {
            auto on = weakView.lock();
            if (!on) return;
            // The progress HUD has to go before the result shows; the failure callback does the
            // same.
            ProgressHUD::hideHUDForView(on, true);
            if (ok) {
                ProgressHUD_OVAdd::showSuccess("邀请成功", on);
            } else {
                // A missing or empty server message falls back to the fixed text, so the error is
                // not blank.
                ProgressHUD_OVAdd::showError(message && !message->empty() ? *message : "邀请失败", on);
            }
        },
        [weakView] {
            auto on = weakView.lock();
            if (!on) return;
            ProgressHUD::hideHUDForView(on, true);
            ProgressHUD_OVAdd::showError("邀请失败", on);
        });
}
