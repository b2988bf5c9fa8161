// The floating gift button on the virtual clock: where it starts, dragging
// inside its bounds, snapping to a side, tucking after 5 and every 30
// seconds, taps, and nothing left after sign-out.
#include "PersonalScreenTest.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "personal/suspend/SuspendButtonManager.h"
#include "session/OVSession.h"
#include "uikit/ShapedButton.h"
#include "uikit/UIAnimatedImage.h"
#include "uikit/UIImage.h"
#include "uikit/UITabBarController.h"
#include "web/OVPersonalCenterViewController.h"

namespace {

// Checks a button that floats above a tab bar controller, mostly by sending it touch events or
// drags and then advancing the run loop past its animations and timers. The fixture builds the
// window, names the view that holds the button and only then asks the shared manager for it.
// Manager and button are kept as strong references, so their state can still be read after
// sign-out has discarded the shared instance. The tests after the fixture's need no manager: they
// use a controller with its own picture source and the animated image class directly.
class FloatingButtonTest : public personaltest::PersonalScreenTest {
protected:
    Ref<UITabBarController> tabs;
    Ref<UINavigationController> tabNav;

    void SetUp() override {
        PersonalScreenTest::SetUp();
        SuspendButtonManager::resetForTesting();
        tabNav = New<UINavigationController>(New<UIViewController>());
        tabs = New<UITabBarController>();
        tabs->setViewControllers({std::static_pointer_cast<UIViewController>(tabNav)});
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        SuspendButtonController::setSuspendSuperView(tabs->view());
        manager = SuspendButtonManager::instance();
        manager->setParentVC(tabs);
        manager->setSuspendButtonMoveToEdgeStyle(1);
        button = manager->getFloatButton();
    }
    // The fixture lets go of its own references before the shared instance is reset, so it does
    // not keep the old manager or button alive.
    void TearDown() override {
        button = nullptr;
        manager = nullptr;
        SuspendButtonManager::resetForTesting();
    }
    Ref<SuspendButtonManager> manager;
    Ref<ShapedButton> button;
};

TEST_F(FloatingButtonTest, StartsAtTheRightTwoThirdsDown) {
    // Screen 375 × 667: application frame 375 × 647 at y 20.
    EXPECT_EQ(button->frame(), (CGRect{375 - 63 - 6, 667.0 / 3 * 2, 63, 63}));
    EXPECT_EQ(button->superview(), tabs->view());
    EXPECT_FALSE(manager->suspendEdgeNow());
}

TEST_F(FloatingButtonTest, LettingGoSnapsToTheNearerSide) {
    UITestDriver driver(window);
    struct Case {
        CGFloat toX;
        CGFloat snappedX;
    };
    // The middle is at 187.5: letting go at 150 snaps to the left margin at 6, letting go at 225
    // to 306. The second drag starts from the side where the first one ended.
    for (const auto& c : std::vector<Case>{{375 * 0.4, 6}, {375 * 0.6, 375 - 63 - 6}}) {
        const CGPoint from = button->center();
        std::vector<CGPoint> path;
        // Twenty equal steps at constant height, so each move is small and stays within the
        // bounds. The first path runs from centre 337.5 to 150 in steps of 9.375.
        for (int i = 0; i <= 20; ++i) path.push_back(CGPoint{from.x + (c.toX - from.x) * i / 20, from.y});
        driver.drag(path, 0.02);
        RunLoop::main().advance(0.4);
        EXPECT_DOUBLE_EQ(button->frame().minX(), c.snappedX) << c.toX;
    }
}

TEST_F(FloatingButtonTest, DragsOutsideTheBoundsDoNotMove) {
    struct Case {
        const char* what;
        CGPoint by;
    };
    for (const auto& c : std::vector<Case>{{"above", {0, -500}}, {"below", {0, 500}}, {"past the right", {300, 0}}}) {
        const CGPoint before = button->center();
        // A drag straight to a point out of bounds: the button stays.
        UITestDriver driver(window);
        // Two points make one single jump. From a centre near y 476, for instance, 500 points up
        // ends above the top of the screen.
        driver.drag({before, {before.x + c.by.x, before.y + c.by.y}}, 0.05);
        EXPECT_GE(button->frame().minY(), 20) << c.what;
        EXPECT_LE(button->frame().maxY(), 667) << c.what;
        EXPECT_LE(button->frame().maxX(), 375) << c.what;
        RunLoop::main().advance(0.4);
    }
}

TEST_F(FloatingButtonTest, TucksFiveSecondsAfterATouchAndEveryThirtyAlone) {
    EXPECT_TRUE(manager->isIdleTimerRunning());
    RunLoop::main().advance(29);
    EXPECT_FALSE(manager->suspendEdgeNow());
    // The clock goes from 29 to 30.5 seconds, stepping over the 30 second idle period.
    RunLoop::main().advance(1.5);
    EXPECT_TRUE(manager->suspendEdgeNow());
    // The button is 63 wide, so with its centre on the edge 31.5 points remain visible.
    EXPECT_DOUBLE_EQ(button->center().x, 375) << "half behind the right edge";

    // A touch brings it out, stops the idle timer and tucks it 5 s later.
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    RunLoop::main().advance(0.4);
    EXPECT_FALSE(manager->suspendEdgeNow());
    EXPECT_FALSE(manager->isIdleTimerRunning());
    // Counted from the touch, the clock now stands at 4.4 seconds and after the next step at 5.4,
    // so the two checks lie on either side of the 5 second tuck.
    RunLoop::main().advance(4);
    EXPECT_FALSE(manager->suspendEdgeNow());
    RunLoop::main().advance(1);
    EXPECT_TRUE(manager->suspendEdgeNow());
}

TEST_F(FloatingButtonTest, LeftEdgeButtonTucksAtTheRight) {
    button->setFrame(CGRect{6, 300, 63, 63});
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    RunLoop::main().advance(5.5);
    EXPECT_TRUE(manager->suspendEdgeNow());
    // Tucking always goes to the right edge here, even from x 6; only letting go of a drag picks
    // the nearer side.
    EXPECT_DOUBLE_EQ(button->center().x, 375);
}

TEST_F(FloatingButtonTest, TapsBySignInAndTuck) {
    // Tucked: the tap only brings it out.
    manager->moveToEdge();
    RunLoop::main().advance(0.4);
    signInAccount();
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Even with an account signed in, a tap on the tucked button opens nothing, so the stack still
    // holds just its root.
    EXPECT_EQ(tabNav->viewControllers().size(), 1u);

    RunLoop::main().advance(0.4);
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    RunLoop::main().advance(0.4);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    RunLoop::main().advance(0.5);
    // Once the button is out, the same tap pushes the personal centre onto the navigation
    // controller inside the tab bar controller that was given as parent.
    EXPECT_TRUE(std::dynamic_pointer_cast<OVPersonalCenterViewController>(tabNav->topViewController()));
}

TEST_F(FloatingButtonTest, GuestIsOfferedTheSignIn) {
    UITestDriver driver(window);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(driver.findByText(SuspendButtonManager::kGuestMessage));
    ASSERT_TRUE(driver.tapText("以后再说"));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(tabNav->viewControllers().size(), 1u);
    // Declining the offer leaves the page stack alone and keeps the button in place.
    EXPECT_TRUE(manager->isBtnFloatExist());
}

TEST_F(FloatingButtonTest, SignOutLeavesNoButtonAndNoTimer) {
    signInAccount();
    // The touch starts the 5 second tuck, so there is a pending timer for the sign-out to cancel.
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    // Taken while the fixture still owns the manager, so that its end can be observed without
    // prolonging its life.
    const Weak<SuspendButtonManager> weak = manager;
    OVSession::sharedInstance()->logout();
    EXPECT_FALSE(SuspendButtonManager::hasInstance());
    EXPECT_FALSE(button->superview());
    EXPECT_FALSE(manager->isBtnFloatExist());
    EXPECT_FALSE(manager->isIdleTimerRunning());
    EXPECT_FALSE(manager->isTuckPending());
    manager = nullptr;
    // Sixty seconds would cover the tuck and two idle periods, so a timer left behind would have
    // had its chance to run. The fixture still holds the button, which therefore must not own the
    // manager.
    RunLoop::main().advance(60);
    EXPECT_TRUE(weak.expired()) << "nothing keeps the old manager alive";
}

TEST_F(FloatingButtonTest, TransparentPixelsAreNotTheButton) {
    // Left half clear, right half opaque.
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y) {
        // The offset picks the alpha byte of a four-byte pixel: for x 2 and y 1 it is (4 + 2) * 4
        // + 3 = 27. The colour bytes stay zero, so only transparency separates the halves.
        for (int x = 2; x < 4; ++x) rgba[(y * 4 + x) * 4 + 3] = 255;
    }
    auto shaped = New<ShapedButton>(CGRect{0, 0, 40, 40});
    shaped->setImage(UIImage::imageWithPixels(4, 4, rgba), UIControlStateNormal);
    // The point at x 5 lies in the clear half, x 35 in the opaque half and x 45 outside the 40
    // point bounds.
    EXPECT_FALSE(shaped->pointInside(CGPoint{5, 20}, nullptr));
    EXPECT_TRUE(shaped->pointInside(CGPoint{35, 20}, nullptr));
    EXPECT_FALSE(shaped->pointInside(CGPoint{45, 20}, nullptr));
}

}  // namespace

namespace {

// Three one-pixel frames told apart by their red channel.
Ref<UIAnimatedImage> threeFrameTuck() {
    std::vector<Ref<UIImage>> frames;
    for (std::uint8_t red : {10, 20, 30}) frames.push_back(UIImage::imageWithPixels(1, 1, {red, 0, 0, 255}));
    return UIAnimatedImage::animatedImageWithImages(std::move(frames), 0.6);
}

// The red channel is the top byte of the pixel value, hence the shift by 24. A picture that is not
// animated gives an empty list, which cannot pass for an expected frame order.
std::vector<std::uint32_t> frameReds(const Ref<UIImage>& image) {
    std::vector<std::uint32_t> reds;
    if (auto animated = std::dynamic_pointer_cast<UIAnimatedImage>(image)) {
        for (const auto& frame : animated->images()) reds.push_back(frame->pixelAt(0, 0) >> 24);
    }
    return reds;
}

// Supplies the animated picture for mode 2 and the still one for every other mode. Both are
// members, so a test can check that the controller returned the very same object.
struct FloatingPictures : NSObject, SuspendButtonControllerDatasource {
    Ref<UIImage> still = UIImage::imageWithPixels(1, 1, {1, 2, 3, 255});
    Ref<UIAnimatedImage> tuck = threeFrameTuck();
    Ref<UIImage> suspendButtonControllerImage(SuspendButtonController&, std::int64_t mode) override {
        return mode == 2 ? Ref<UIImage>(tuck) : still;
    }
};

TEST(FloatingButtonFramesTest, AnimatedFramesPlayBackwardsOnlyWhenAskedAndTuckedRestsOnTheLast) {
    auto pictures = New<FloatingPictures>();
    auto controller = New<SuspendButtonController>();
    // The controller gets only a weak reference, so the local variable has to keep the source
    // alive for the whole test.
    controller->setDataSource(Weak<SuspendButtonControllerDatasource>(pictures));

    // The second argument asks for reverse order: reds 10, 20, 30 come back as 30, 20, 10, with
    // the total duration still 0.6.
    const auto backwards = controller->imageWithMode(2, true);
    EXPECT_EQ(frameReds(backwards), (std::vector<std::uint32_t>{30, 20, 10}));
    ASSERT_TRUE(std::dynamic_pointer_cast<UIAnimatedImage>(backwards));
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<UIAnimatedImage>(backwards)->duration(), 0.6);
    EXPECT_EQ(backwards->pixelAt(0, 0) >> 24, 30u) << "as a still picture it is its first frame";
    // Asking again without the flag gives the original order, so the reversal did not alter the
    // source's own picture.
    EXPECT_EQ(frameReds(controller->imageWithMode(2, false)), (std::vector<std::uint32_t>{10, 20, 30}));
    EXPECT_EQ(controller->imageWithMode(0, true), pictures->still) << "a still picture has nothing to reverse";

    auto superview = New<UIView>(UIScreen::mainScreen()->bounds());
    // The holding view is set before the button is requested, as the fixture does; this test has
    // no manager to arrange it.
    SuspendButtonController::setSuspendSuperView(superview);
    auto button = controller->getFloatButton();
    controller->moveToEdge();
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(controller->suspendEdgeNow());
    // Compared by identity: the button rests on the last frame itself, not on the animation or a
    // copy.
    EXPECT_EQ(button->imageForState(UIControlStateNormal), pictures->tuck->images().back());
    controller->releaseFloat();
    // The holding view is static state, so it is cleared here to keep this test's view from
    // reaching later ones.
    SuspendButtonController::setSuspendSuperView(nullptr);
}

TEST(FloatingButtonFramesTest, AnAnimatedImageNeedsFrames) {
    EXPECT_FALSE(UIAnimatedImage::animatedImageWithImages({}, 1));
    // A list with only a null frame is treated like an empty one and gives no image.
    EXPECT_FALSE(UIAnimatedImage::animatedImageWithImages({nullptr}, 1));
    auto frame = UIImage::imageWithPixels(2, 1, {0, 0, 0, 255, 9, 9, 9, 255}, 2);
    auto once = UIAnimatedImage::animatedImageWithImages({frame}, 0.2);
    ASSERT_TRUE(once);
    // The frame is 2 by 1 pixels at scale 2, which makes 1 by 0.5 points; the animated image takes
    // its size from it.
    EXPECT_EQ(once->size(), (CGSize{1, 0.5}));
    // Reversing a single frame yields the same sequence again.
    EXPECT_EQ(frameReds(once->reversed()), frameReds(once));
}

}  // namespace
