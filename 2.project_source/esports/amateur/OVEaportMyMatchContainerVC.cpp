#include "esports/amateur/OVEaportMyMatchContainerVC.h"

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportMyClanVC.h"
#include "esports/amateur/OVEsportMyGloryVC.h"
#include "esports/amateur/OVEsportMyMatchVC.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEaportMyMatchContainerVC);

namespace {
constexpr const char* kMenuTitles[] = {"我的赛事", "我的战队", "我的荣誉", "参赛资料"};
}  // namespace

std::vector<std::string> OVEaportMyMatchContainerVC::menuTitles() {
    return {std::begin(kMenuTitles), std::end(kMenuTitles)};
}

std::vector<Ref<UIViewController>> OVEaportMyMatchContainerVC::makePages() {
    const auto user = OVPostApiData::sharedInstance()->userInfo();
    const std::int64_t uid = user ? user->uid : 0;
    // The contest-profile editor sits above the esports screens: made by name.
    return {OVEsportMyMatchVC::getMyMatchControllerWithUid(uid, true),
            OVEsportMyClanVC::getMyClanControllerWithUid(uid, true),
            OVEsportMyGloryVC::getMyGloryControllerWithUid(uid, true),
            ClassRegistry::createAs<UIViewController>("OVPersonalTrueInfoSettingVC")};
}

float OVEaportMyMatchContainerVC::menuItemWidth() const {
    const auto count = static_cast<float>(std::size(kMenuTitles));
    return (static_cast<float>(UIScreen::mainScreen()->bounds().size.width) - (10.0f * count + 10.0f)) * 0.25f;
}

void OVEaportMyMatchContainerVC::logSelection(std::int64_t index) {
    switch (index) {
        case 0: eventEsportMyMatch(); break;
        case 1: eventEsportMyTeam(); break;
        case 2: eventEsportMyhonor(); break;
        case 3: eventEsportMyInfo(); break;
        default: break;
    }
}
