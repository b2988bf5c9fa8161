// The back gesture add-on: navigation bar hidden per screen, the delegate
// that was there before still hears every show, and the full-screen pan pops.
#include <gtest/gtest.h>

#include "WelcomeTestSupport.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "uikit/UINavigationBackHandler.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationControllerDelegate.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Drives a navigation controller in a real window with pushes, drags and back-button taps, and
// checks what the back gesture add-on does to the bar and the stack. The fixture puts a plain root
// screen into the window; a test installs the add-on, either directly or by setting a preference
// on a screen, then pushes a page and acts on it. Transitions are animated, so the run loop is
// advanced after a push or a drag before the stack is read. This class notes the screens announced
// to a delegate that was set before the add-on.
class ShowLog : public NSObject, public UINavigationControllerDelegate {
public:
    void navigationControllerWillShowViewController(UINavigationController&, UIViewController& c, bool) override {
        shown.push_back(&c);
    }
    std::vector<UIViewController*> shown;
};

class PopGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = New<UIViewController>();
        nav = New<UINavigationController>(root);
        window = New<UIWindow>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    // The second on the run loop lets the animated push end, so a drag or tap that follows meets a
    // settled stack.
    void push(const Ref<UIViewController>& c) {
        nav->pushViewController(c, true);
        RunLoop::main().advance(1);
    }
    Ref<UIViewController> root;
    Ref<UINavigationController> nav;
    Ref<UIWindow> window;
};

TEST_F(PopGestureTest, BarFollowsTheScreenOnTop) {
    auto log = New<ShowLog>();
    // Set before the add-on is installed, so the add-on finds a delegate already there and has to
    // pass the calls on to it.
    nav->setDelegate(log);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    // No call to install here: setting the preference on a screen that is already in a navigation
    // controller has to install the add-on there, as the next check shows.
    UIViewController_PopGesture::setPrefersNavigationBarHidden(root, true);
    EXPECT_TRUE(UINavigationController_PopGesture::isInstalled(nav));
    EXPECT_TRUE(nav->isNavigationBarHidden()) << "applied at once to the screen on top";

    auto page = New<UIViewController>();
    push(page);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    nav->popViewControllerAnimated(true);
    RunLoop::main().advance(1);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // Two entries: page from the push and root from the pop. The first display of root is missing
    // because it came before the delegate was set.
    EXPECT_EQ(log->shown, (std::vector<UIViewController*>{page.get(), root.get()}))
        << "the earlier delegate still hears every show";
}

TEST_F(PopGestureTest, RightwardDragPopsUnlessTheScreenTurnsItOff) {
    UINavigationController_PopGesture::install(nav);
    auto page = New<UIViewController>();
    push(page);
    UITestDriver driver(window);
    const CGFloat w = window->bounds().width();

    // A drag of 20 points, well under what pops; the later ones run almost the full width.
    ASSERT_TRUE(driver.swipe(CGPoint{100, 300}, CGPoint{120, 300}));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), page) << "too short a drag";

    // The drag below is the same as the one that pops further down, so this flag alone makes the
    // difference.
    UIViewController_PopGesture::setInteractivePopDisabled(page, true);
    ASSERT_TRUE(driver.swipe(CGPoint{20, 300}, CGPoint{w - 10, 300}, 1.0));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), page) << "turned off for this screen";

    UIViewController_PopGesture::setInteractivePopDisabled(page, false);
    // With a limit of 40, a drag from x = 100 is refused and one from x = 20 is accepted.
    UIViewController_PopGesture::setInteractivePopMaxAllowedInitialDistanceToLeftEdge(page, 40);
    ASSERT_TRUE(driver.swipe(CGPoint{100, 300}, CGPoint{w - 10, 300}, 1.0));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), page) << "started too far from the edge";

    ASSERT_TRUE(driver.swipe(CGPoint{20, 300}, CGPoint{w - 10, 300}, 1.0));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), root);

    ASSERT_TRUE(driver.swipe(CGPoint{20, 300}, CGPoint{w - 10, 300}, 1.0));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), root) << "nothing to pop below the root";
}

TEST_F(PopGestureTest, SettingsOfScreensThatAreGoneDoNotLeak) {
    {
        // The inner scope drops the last reference. A new controller may then get the same
        // address, so settings kept by address and not cleared would turn up on it.
        auto gone = New<UIViewController>();
        UIViewController_PopGesture::setPrefersNavigationBarHidden(gone, true);
        EXPECT_TRUE(UIViewController_PopGesture::prefersNavigationBarHidden(gone.get()));
    }
    auto fresh = New<UIViewController>();
    EXPECT_FALSE(UIViewController_PopGesture::prefersNavigationBarHidden(fresh.get()));
    EXPECT_FALSE(UIViewController_PopGesture::interactivePopDisabled(fresh.get()));
    // Zero is the default and sets no limit: in the guarded-page test a drag from x = 20 is
    // considered although no distance was set.
    EXPECT_EQ(UIViewController_PopGesture::interactivePopMaxAllowedInitialDistanceToLeftEdge(fresh.get()), 0);
}

}  // namespace

namespace {

// A screen that answers the back hook as told and counts the questions.
class GuardedPage : public UIViewController, public UINavigationBackHandler {
public:
    bool navigationShouldPopOnBackButton() override {
        ++asked;
        return allow;
    }
    // Refuses by default; a test that wants the pop sets this before the back action.
    bool allow = false;
    int asked = 0;
};

TEST_F(PopGestureTest, TheBackButtonAndTheSwipeAskTheScreenOnTopFirst) {
    UINavigationController_PopGesture::install(nav);
    auto page = New<GuardedPage>();
    push(page);
    UITestDriver driver(window);
    const CGFloat w = window->bounds().width();

    ASSERT_TRUE(driver.tapBackButton());
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), page) << "the button asked and was refused";
    ASSERT_TRUE(driver.swipe(CGPoint{20, 300}, CGPoint{w - 10, 300}, 1.0));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), page) << "the swipe asked and was refused";
    // One question from the button and one from the swipe, so neither way asks twice.
    EXPECT_EQ(page->asked, 2);

    // The length of the drag is judged before the screen is asked. A screen may show a prompt from
    // this hook, so a drag that is too short must not reach it.
    ASSERT_TRUE(driver.swipe(CGPoint{100, 300}, CGPoint{120, 300}));
    RunLoop::main().advance(1);
    EXPECT_EQ(page->asked, 2) << "a swipe that would not pop does not ask";

    // Not animated, so the stack can be read at once without advancing the run loop.
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(nav->topViewController(), root) << "code that pops is not asked";
    EXPECT_EQ(page->asked, 2);

    auto open = New<GuardedPage>();
    open->allow = true;
    push(open);
    ASSERT_TRUE(driver.tapBackButton());
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_EQ(open->asked, 1);
}

}  // namespace
