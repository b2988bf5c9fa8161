// Presenting a controller turns the interface to an orientation it allows
// (status bar notifications, screen and window bounds, layout) and its
// dismissal turns it back.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "uikit/InterfaceRotation.h"
#include "uikit/UIView.h"

namespace {

// A controller whose allowed orientations are fixed at construction. It notes its view's size at
// each layout pass, so a test can tell whether the last layout ran before or after the interface
// turned.
class OrientedController : public UIViewController {
public:
    explicit OrientedController(UIInterfaceOrientationMask mask) : mask_(mask) {}
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return mask_; }
    // Runs once per layout pass, so there may be several entries; the tests compare the last one,
    // which is the size the view settled on.
    void viewWillLayoutSubviews() override { laidOutAt.push_back(view()->bounds().size); }
    std::vector<CGSize> laidOutAt;

private:
    UIInterfaceOrientationMask mask_;
};

class InterfaceRotationTest : public ::testing::Test {
protected:
    Ref<UIWindow> window = New<UIWindow>();
    std::vector<std::string> posted;

    // The blocks capture the fixture while the center is shared between tests, so TearDown has to
    // remove them under the same observer key. Otherwise a later post would run a block on a
    // destroyed fixture.
    void SetUp() override {
        auto& center = NSNotificationCenter::defaultCenter();
        center.addObserver(this, UIApplicationWillChangeStatusBarOrientationNotification,
                           [this](const NSNotification& n) { record("will", n); });
        center.addObserver(this, UIApplicationDidChangeStatusBarOrientationNotification,
                           [this](const NSNotification& n) { record("did", n); });
    }
    void TearDown() override { NSNotificationCenter::defaultCenter().removeObserver(this); }

    // Turns a notification into one comparable line: the phase, the orientation number from the
    // user info, and the screen size at the moment of posting. The size shows on which side of the
    // turn the post falls.
    void record(const std::string& what, const NSNotification& n) {
        const auto info = n.userInfo()[UIApplicationStatusBarOrientationUserInfoKey].get<int>();
        // Observers of "did" already see the turned screen.
        const auto screen = UIScreen::mainScreen()->bounds();
        // A post before a turn to landscape gives "will 3 375x667". The casts to int drop the
        // decimals that to_string would print for a CGFloat.
        posted.push_back(what + " " + std::to_string(info) + " " + std::to_string(int(screen.width())) + "x" +
                         std::to_string(int(screen.height())));
    }

    // Puts a fresh root into the fixture's window and shows it. A second call replaces the earlier
    // root, which the test that loops over masks relies on.
    Ref<OrientedController> showRoot(UIInterfaceOrientationMask mask) {
        auto root = New<OrientedController>(mask);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return root;
    }

    static void expectSize(const CGRect& rect, CGFloat width, CGFloat height, const char* what) {
        EXPECT_EQ(rect.size, (CGSize{width, height})) << what;
    }

    UIInterfaceOrientation orientation() const { return UIApplication::sharedApplication()->statusBarOrientation(); }
};

TEST_F(InterfaceRotationTest, LandscapeOnlyControllerTurnsTheInterfaceAndItsDismissalTurnsBack) {
    auto root = showRoot(UIInterfaceOrientationMaskPortrait);
    // Squeezed to nothing in landscape, it would not get its height back.
    auto strip = New<UIView>(CGRect{0, 100, 375, 200});
    // The screen loses 667 - 375 = 292 points of height in landscape. Resizing the covered root
    // would take all of it from this 200-point strip, stopping at 0, and turning back would then
    // add 292, not 200. The final check on its frame thus shows that the root was left alone while
    // covered.
    strip->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    root->view()->addSubview(strip);
    auto page = New<OrientedController>(UIInterfaceOrientationMaskLandscapeRight);
    root->presentViewController(page, false);
    // Lets the transition run out on the virtual clock. The turn itself does not wait for this:
    // the next test reads the new orientation straight after presenting.
    RunLoop::main().advance(UIViewController::kTransitionDuration);

    EXPECT_EQ(orientation(), UIInterfaceOrientation::LandscapeRight);
    expectSize(UIScreen::mainScreen()->bounds(), 667, 375, "screen");
    expectSize(window->bounds(), 667, 375, "window");
    expectSize(page->view()->frame(), 667, 375, "presented view");
    ASSERT_FALSE(page->laidOutAt.empty());
    EXPECT_EQ(page->laidOutAt.back(), (CGSize{667, 375})) << "the page lays out in landscape";
    // The two posts carry different orientations. "will" names the one to come (3, landscape
    // right) on a screen still 375x667, and "did" names the one just left (1, portrait) on a
    // screen already 667x375.
    EXPECT_EQ(posted, (std::vector<std::string>{"will 3 375x667", "did 1 667x375"}));

    // Both records are emptied so that the checks below see just what the dismissal causes;
    // without this the root's layouts from before the presentation would satisfy them.
    posted.clear();
    root->laidOutAt.clear();
    page->dismissViewControllerAnimated(false);
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_EQ(orientation(), UIInterfaceOrientation::Portrait);
    expectSize(UIScreen::mainScreen()->bounds(), 375, 667, "screen");
    expectSize(window->bounds(), 375, 667, "window");
    expectSize(root->view()->frame(), 375, 667, "root view");
    // The root has to be laid out again after the turn back; a frame that is merely right would
    // leave this list empty.
    ASSERT_FALSE(root->laidOutAt.empty());
    EXPECT_EQ(root->laidOutAt.back(), (CGSize{375, 667}));
    EXPECT_EQ(strip->frame(), (CGRect{0, 100, 375, 200})) << "the covered presenter kept its size";
    // The mirror image of the first pair: 1 is now the orientation to come and 3 the one left
    // behind.
    EXPECT_EQ(posted, (std::vector<std::string>{"will 1 667x375", "did 3 375x667"}));
}

TEST_F(InterfaceRotationTest, DismissalTurnsBackEvenUnderAControllerThatAllowsLandscape) {
    // The root's mask would let the interface stay in landscape after the dismissal, yet the test
    // asks for the portrait that stood before the page was presented.
    auto root = showRoot(UIInterfaceOrientationMaskAll);
    // This mask allows both landscape sides, and the expected pick is the right one.
    auto page = New<OrientedController>(UIInterfaceOrientationMaskLandscape);
    root->presentViewController(page, false);
    EXPECT_EQ(orientation(), UIInterfaceOrientation::LandscapeRight);

    // What the landscape page presents in turn keeps the interface as it is, and so does its dismissal.
    auto over = New<OrientedController>(UIInterfaceOrientationMaskAllButUpsideDown);
    // The mask of this controller includes landscape right, so presenting it needs no turn. Having
    // turned nothing, it also has nothing to turn back when it goes; that is left to the page
    // below it.
    page->presentViewController(over, false);
    EXPECT_EQ(orientation(), UIInterfaceOrientation::LandscapeRight);
    expectSize(over->view()->frame(), 667, 375, "view over the page");
    over->dismissViewControllerAnimated(false);
    EXPECT_EQ(orientation(), UIInterfaceOrientation::LandscapeRight);

    // This controller caused the turn, so its dismissal brings portrait back.
    page->dismissViewControllerAnimated(false);
    EXPECT_EQ(orientation(), UIInterfaceOrientation::Portrait);
    expectSize(window->bounds(), 375, 667, "window");
}

TEST_F(InterfaceRotationTest, ControllersThatAllowTheCurrentOrientationDoNotTurn) {
    // The three masks differ in what else they allow, but each includes portrait, the orientation
    // the interface is already in.
    for (auto mask : {UIInterfaceOrientationMaskAll, UIInterfaceOrientationMaskAllButUpsideDown,
                      UIInterfaceOrientationMaskPortrait}) {
        // Adds the mask to a failure message, since the checks below are the same in each round.
        SCOPED_TRACE(mask);
        auto root = showRoot(UIInterfaceOrientationMaskPortrait);
        auto page = New<OrientedController>(mask);
        root->presentViewController(page, false);
        page->dismissViewControllerAnimated(false);
        EXPECT_EQ(orientation(), UIInterfaceOrientation::Portrait);
        expectSize(window->bounds(), 375, 667, "window");
        // The list is not cleared between rounds, so a stray notification in one round also fails
        // the rounds after it.
        EXPECT_EQ(posted, std::vector<std::string>{});
    }
}

// The choice depends on three inputs: the mask, the orientation the device is held in, and the
// current interface orientation, which is portrait in each row.
TEST_F(InterfaceRotationTest, ChoiceFollowsTheDeviceThenAFixedOrder) {
    struct Case {
        UIInterfaceOrientationMask mask;
        UIDeviceOrientation device;
        UIInterfaceOrientation expected;
    };
    // Device and interface name the landscape sides the other way round, so a device at
    // LandscapeRight asks for an interface at LandscapeLeft. Row 2 allows that and gets it; row 1
    // does not and falls back to the one side its mask has. In row 3 an upright device fits
    // neither side, and the fixed order puts LandscapeRight first. In the last row the current
    // portrait is allowed, so it stays although the device lies on its side.
    const Case cases[] = {
        {UIInterfaceOrientationMaskLandscapeRight, UIDeviceOrientation::LandscapeRight,
         UIInterfaceOrientation::LandscapeRight},
        {UIInterfaceOrientationMaskLandscape, UIDeviceOrientation::LandscapeRight,
         UIInterfaceOrientation::LandscapeLeft},
        {UIInterfaceOrientationMaskLandscape, UIDeviceOrientation::Portrait, UIInterfaceOrientation::LandscapeRight},
        {UIInterfaceOrientationMaskPortraitUpsideDown, UIDeviceOrientation::Portrait,
         UIInterfaceOrientation::PortraitUpsideDown},
        {UIInterfaceOrientationMaskAll, UIDeviceOrientation::LandscapeLeft, UIInterfaceOrientation::Portrait},
    };
    for (const auto& c : cases) {
        // The device orientation is shared state that choose() reads for itself, so it has to be
        // set before the call.
        UIDevice::currentDevice()->setOrientation(c.device);
        EXPECT_EQ(InterfaceRotation::choose(c.mask, UIInterfaceOrientation::Portrait), c.expected)
            << "mask " << c.mask << " device " << static_cast<int>(c.device);
    }
}

TEST_F(InterfaceRotationTest, OnlyWindowsThatCoveredTheScreenTurn) {
    auto root = showRoot(UIInterfaceOrientationMaskPortrait);
    // As wide as the screen but just 64 points high, so it does not count as covering the screen.
    auto banner = New<UIWindow>(CGRect{0, 0, 375, 64});
    banner->setHidden(false);
    // Turns without any controller being presented, which leaves the handling of windows as the
    // thing under test.
    InterfaceRotation::turnTo(UIInterfaceOrientation::LandscapeLeft);
    expectSize(window->frame(), 667, 375, "full-screen window");
    expectSize(banner->frame(), 375, 64, "banner window");
    // Landscape to landscape swaps nothing.
    InterfaceRotation::turnTo(UIInterfaceOrientation::LandscapeRight);
    expectSize(window->frame(), 667, 375, "full-screen window");
    // Two turns with a "will" and a "did" each. The second turn posts its pair as well, although
    // no size changes.
    EXPECT_EQ(posted.size(), 4u);
}

}  // namespace
