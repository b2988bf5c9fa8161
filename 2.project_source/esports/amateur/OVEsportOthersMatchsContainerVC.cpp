/*
 * Builds the screen with another player's matches, teams and honours as three child pages of a
 * menu container. A router request comes in through the builder below, which turns down a uid that
 * is not a positive number; viewDidLoad then creates the children and styles the title bar. The
 * uid has to be set before the view loads, because setUpAllViewController hands it to the children
 * at that moment and a later setUid changes just the field here.
 */
#include "esports/amateur/OVEsportOthersMatchsContainerVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportMyClanVC.h"
#include "esports/amateur/OVEsportMyGloryVC.h"
#include "esports/amateur/OVEsportMyMatchVC.h"
#include "foundation/WholeNumber.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportOthersMatchsContainerVC);

namespace {
// A positive decimal uid, else none: the router hears texts from links too.
std::int64_t plainUid(const std::string& text) { return str::wholeNumber<std::int64_t>(text, 1).value_or(0); }

OV_JUMP_SCREEN_BUILDER(OVEsportOthersMatchsContainerVC, [](const OVJumpScreenRequest& request) {
    // Text that is not a positive decimal number becomes 0, so "abc" or "0" ends in a null screen,
    // while "123" opens the page of uid 123.
    const std::int64_t uid = plainUid(request.text("uid"));
    if (uid == 0) return Ref<UIViewController>();
    auto screen = New<OVEsportOthersMatchsContainerVC>();
    screen->setUid(uid);
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

void OVEsportOthersMatchsContainerVC::viewDidLoad() {
    OVMenuDisplayVC::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("TA的赛事");
    setUpAllViewController();
    if (auto navigation = navigationController()) {
        if (auto swipe = navigation->interactivePopGestureRecognizer()) swipe->setEnabled(true);
    }
    setUpContentViewFrame([](UIView& content) {
        const CGSize screen = UIScreen::mainScreen()->bounds().size;
        // A screen 667 points high gives the content 603 points.
        content.setFrame(CGRect{0, 0, screen.width, screen.height - 64});
    });
    // The reference parameters are outputs; an unnamed one keeps the value its caller put in.
    setUpTitleEffect([](Ref<UIColor>&, Ref<UIColor>& norColor, Ref<UIColor>& selColor, Ref<UIFont>& titleFont,
                        double& titleHeight, double& titleWidth) {
        norColor = UIColor_HexString::colorWithHexString("666666");
        selColor = UIColor::blackColor();
        titleFont = UIFont::systemFontOfSize(15);
        titleHeight = 40;
        // One third for each of the three children, 125 points on a 375-point screen; a fourth
        // child would need another divisor.
        titleWidth = UIScreen::mainScreen()->bounds().size.width / 3;
    });
    setUpTitleGradient([](std::uint64_t&, Ref<UIColor>&, Ref<UIColor>& endColor) { endColor = UIColor::blackColor(); });
    setUpUnderLineEffect([](bool&, double& underLineH, Ref<UIColor>& underLineColor, bool& isUnderLineEqualTitleWidth) {
        underLineH = 3;
        underLineColor = UIColor_HexString::colorWithHexString("36a6fa");
        isUnderLineEqualTitleWidth = true;
    });
}

void OVEsportOthersMatchsContainerVC::setUpAllViewController() {
    auto matches = OVEsportMyMatchVC::getMyMatchControllerWithUid(uid_, false);
    matches->setTitle("TA的赛事");
    auto teams = OVEsportMyClanVC::getMyClanControllerWithUid(uid_, false);
    teams->setTitle("TA的战队");
    auto honours = OVEsportMyGloryVC::getMyGloryControllerWithUid(uid_, false);
    honours->setTitle("TA的荣誉");
    addChildViewController(matches);
    addChildViewController(teams);
    addChildViewController(honours);
}
