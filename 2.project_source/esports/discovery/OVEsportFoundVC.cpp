/*
 * Sets up a pager with four discovery pages and logs an event when one is selected. The club page
 * is created in the constructor, the other three when the view loads. viewDidLoad adds the pages
 * first and then hands OVMenuDisplayVC the blocks that set frame, titles, underline and selection.
 * The order in which pages are added and the cases in logSelectionOfIndex have to agree.
 */
#include "esports/discovery/OVEsportFoundVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/discovery/OVESportClubVC.h"
#include "esports/discovery/OVEsportNearbyNetBarVC.h"
#include "esports/discovery/OVEsportSchoolCircleVC.h"
#include "social/nearby/OVLocalCommunityVC.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportFoundVC);

OVEsportFoundVC::OVEsportFoundVC() : clubVC_(New<OVESportClubVC>()) {}

void OVEsportFoundVC::viewDidLoad() {
    OVMenuDisplayVC::viewDidLoad();
    setUpAllViewController();
    refreshDisplay();
    setUpContentViewFrame([](UIView& content) {
        const CGSize screen = UIScreen::mainScreen()->bounds().size;
        // On a 320 by 568 screen this leaves 320 by 460.
        content.setFrame({0, 0, screen.width, screen.height - 64 - 44});
        // Pages change by their titles only.
        for (const auto& sub : content.subviews()) {
            // The pager is found by its type: the first collection view among the direct subviews
            // is locked and the search stops. If there is none, nothing changes.
            if (auto pager = std::dynamic_pointer_cast<UICollectionView>(sub)) {
                pager->setScrollEnabled(false);
                break;
            }
        }
    });
    setUpTitleEffect([](Ref<UIColor>&, Ref<UIColor>& norColor, Ref<UIColor>& selColor, Ref<UIFont>& titleFont,
                        double& titleHeight, double& titleWidth) {
        norColor = UIColor_HexString::colorWithHexString("666666");
        selColor = UIColor::blackColor();
        titleFont = UIFont::systemFontOfSize(15);
        titleHeight = 40;
        // Four titles fill the width exactly, 80 points each on a 320-point screen.
        titleWidth = UIScreen::mainScreen()->bounds().width() / 4;
    });
    // Only the end colour is set; the other two values stay as they were passed in.
    setUpTitleGradient([](std::uint64_t&, Ref<UIColor>&, Ref<UIColor>& endColor) { endColor = UIColor::blackColor(); });
    setUpUnderLineEffect([](bool&, double& underLineH, Ref<UIColor>& underLineColor, bool& equalTitleWidth) {
        underLineH = 3;
        underLineColor = UIColor_HexString::colorWithHexString("36a6fa");
        equalTitleWidth = true;
    });
    setSelectedIndexBlock([](std::int64_t index) { logSelectionOfIndex(index); });
}

void OVEsportFoundVC::setUpAllViewController() {
    auto bars = New<OVEsportNearbyNetBarVC>();
    auto players = New<OVLocalCommunityVC>();
    auto circles = New<OVEsportSchoolCircleVC>();
    players->setTitle("附近玩家");
    bars->setTitle("附近网吧");
    circles->setTitle("高校电竞圈");
    clubVC_->setTitle("职业俱乐部");
    // These four calls give the pages indexes 0 to 3. Moving one without its case in
    // logSelectionOfIndex would log the wrong event.
    addChildViewController(players);
    addChildViewController(bars);
    addChildViewController(circles);
    addChildViewController(clubVC_);
}

void OVEsportFoundVC::logSelectionOfIndex(std::int64_t index) {
    switch (index) {
        case 0: OVBaseViewController::eventEsportFoundNearUser(); break;
        case 1: OVBaseViewController::eventEsportFoundNetBar(); break;
        case 2: OVBaseViewController::eventEsportFoundSchool(); break;
        case 3: OVBaseViewController::eventEsportFoundClub(); break;
        default: break;
    }
}
