#include "social/corps/OVCorpsScreens.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "esports/model/OVEsportUserModel.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"

Ref<UIColor> OVCorpsScreens::backgroundColor() { return UIColor_HexString::colorWithHexString("0xe2e2e2"); }

void OVCorpsScreens::pushUserHome(const Ref<UINavigationController>& nav, std::int64_t uid) {
    if (!nav) return;
    // The home pages live above this library; the router builds them by name.
    auto home = OVAppInnerJumpHelper::screenFor({"OVTweetHomeVC", {{"uid", std::to_string(uid)}}, {}, {}});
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
    if (const auto& profile = session->esportUserInfo(); profile && profile->uid != 0) return profile->uid;
    return session->userInfo() ? session->userInfo()->uid : 0;
}
