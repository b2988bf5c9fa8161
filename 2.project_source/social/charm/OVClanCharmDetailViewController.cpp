/*
 * Shows the charm contributors of one clan in a segmented page. A jump request supplies the "uid",
 * the constructor passes it to periodPages to build the tab pages, and the base class hosts them.
 * Title, background and bar style are applied in viewDidLoad, after the base has loaded.
 */
#include "social/charm/OVClanCharmDetailViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/charm/OVCharmContriListViewController.h"
#include "uikit/UIColor.h"

namespace {

// Localization keys in the order all time, month, week; periodPages receives the whole array
// together with the uid.
constexpr const char* kClanCharmTabKeys[3] = {"Home_charm_totalrank", "Home_charm_monthrank", "Home_charm_weekrank"};

OV_JUMP_SCREEN_BUILDER(OVClanCharmDetailViewController, [](const OVJumpScreenRequest& request) {
    return New<OVClanCharmDetailViewController>(request.integer("uid"));
});

}  // namespace

OVClanCharmDetailViewController::OVClanCharmDetailViewController(std::int64_t clanUid)
    : OVSegmentPageViewController(OVCharmContriListViewController::periodPages(
          OVCharmContriListViewController::kListTeamContributors, clanUid, kClanCharmTabKeys)),
      clanUid_(clanUid) {
    setHeaderHeight(0);
    setSegmentHeight(30);
}
OVClanCharmDetailViewController::~OVClanCharmDetailViewController() = default;

void OVClanCharmDetailViewController::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_charm_title"));
    OVCharmContriListViewController::styleSegmentBar(*this);
}
