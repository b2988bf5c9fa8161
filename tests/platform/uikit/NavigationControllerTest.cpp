// Navigation controllers: the stack, the bar's contents, layout below or
// under the bar, the delegate and the appearance proxy.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationControllerDelegate.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewAlignmentRect.h"

namespace {

Ref<UIViewController> titled(const std::string& title) {
    auto c = New<UIViewController>();
    c->setTitle(title);
    return c;
}

// Reads the title as the bar shows it. A title view that is not a label, or none at all, gives
// "<custom>".
std::string barTitle(UINavigationController& nav) {
    auto label = std::dynamic_pointer_cast<UILabel>(nav.navigationBar()->titleView());
    return label ? label->text() : "<custom>";
}

std::string backTitle(UINavigationController& nav) {
    auto back = nav.navigationBar()->backButton();
    return back ? back->currentTitle() : "<none>";
}

TEST(NavigationControllerTest, StackOperationsReturnWhatTheyRemove) {
    auto a = titled("A"), b = titled("B"), c = titled("C");
    auto nav = New<UINavigationController>(a);
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr) << "the root stays";
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    // The controller is already in the stack, so this push changes nothing: it is neither added
    // twice nor moved to the top.
    nav->pushViewController(b, false);
    EXPECT_EQ(nav->viewControllers(), (std::vector<Ref<UIViewController>>{a, b, c})) << "a controller is pushed once";
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(nav->childViewControllers().size(), 3u);

    EXPECT_EQ(nav->popToViewController(c, false), std::vector<Ref<UIViewController>>{}) << "already on top";
    // A controller that is not in the stack removes nothing, so the result is empty here too.
    EXPECT_EQ(nav->popToViewController(titled("X"), false), std::vector<Ref<UIViewController>>{});
    // The removed controllers come back in stack order, bottom first, and not in the order in
    // which they would be popped one by one.
    EXPECT_EQ(nav->popToRootViewControllerAnimated(false), (std::vector<Ref<UIViewController>>{b, c}));
    EXPECT_EQ(nav->viewControllers(), std::vector<Ref<UIViewController>>{a});
    // Popping also cuts the links to the container; a controller that kept them would still answer
    // with a navigation controller it has left.
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(b->navigationController(), nullptr);
}

TEST(NavigationControllerTest, BarShowsTitleAndBackTitleOfThePreviousItem) {
    auto nav = New<UINavigationController>(titled("首页"));
    auto window = showInWindow(nav);
    EXPECT_EQ(barTitle(*nav), "首页");
    EXPECT_EQ(backTitle(*nav), "<none>");

    nav->pushViewController(titled("详情"), false);
    EXPECT_EQ(barTitle(*nav), "详情");
    EXPECT_EQ(backTitle(*nav), "首页") << "the previous title";

    // The back button belongs to the item below the top one, so this is set on the root while the
    // detail screen shows. The bar picks it up without a new push.
    nav->viewControllers()[0]->navigationItem()->setBackBarButtonItem(
        New<UIBarButtonItem>("返回", UIBarButtonItemStyle::Plain, Weak<NSObject>{}, nullptr));
    EXPECT_EQ(backTitle(*nav), "返回") << "the previous item's back item wins";

    // The item just below the new top is now the detail screen, so the root's own back item no
    // longer plays a part.
    nav->pushViewController(New<UIViewController>(), false);
    EXPECT_EQ(backTitle(*nav), "详情");
    nav->popViewControllerAnimated(false);
    nav->popViewControllerAnimated(false);
    // Both have to go to reach the fallback: the title is used when there is no back item, and the
    // back item would win over an empty title.
    nav->viewControllers()[0]->setTitle("");
    nav->viewControllers()[0]->navigationItem()->setBackBarButtonItem(nullptr);
    nav->pushViewController(New<UIViewController>(), false);
    EXPECT_EQ(backTitle(*nav), "Back") << "an untitled previous item";

    nav->topViewController()->setTitle("改名");
    EXPECT_EQ(barTitle(*nav), "改名") << "a title change reaches the bar";
    nav->topViewController()->navigationItem()->setHidesBackButton(true);
    EXPECT_EQ(backTitle(*nav), "<none>");
}

TEST(NavigationControllerTest, BarButtonItemsReplaceTheBackButtonAndRunTheirAction) {
    auto nav = New<UINavigationController>(titled("A"));
    auto window = showInWindow(nav);
    auto b = titled("B");
    // The actions below capture these by reference, so they have to outlive the presses in this
    // test.
    int saves = 0, closes = 0;
    b->navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        "保存", UIBarButtonItemStyle::Done, Weak<NSObject>{}, [&](UIBarButtonItem&) { ++saves; }));
    nav->pushViewController(b, false);
    ASSERT_EQ(nav->navigationBar()->rightItemViews().size(), 1u);
    EXPECT_EQ(backTitle(*nav), "A");

    UITestDriver driver;
    EXPECT_TRUE(driver.pressBarButton("保存"));
    EXPECT_EQ(saves, 1);
    // The item is already in the bar, so the change has to reach the view made for it.
    b->navigationItem()->rightBarButtonItem()->setEnabled(false);
    driver.pressBarButton("保存");
    EXPECT_EQ(saves, 1) << "a disabled item does nothing";

    // Set while the controller is showing, so the bar has to drop its back button at once and not
    // on the next push.
    b->navigationItem()->setLeftBarButtonItem(New<UIBarButtonItem>(
        "关闭", UIBarButtonItemStyle::Plain, Weak<NSObject>{}, [&](UIBarButtonItem&) { ++closes; }));
    EXPECT_EQ(backTitle(*nav), "<none>") << "left items take the back button's place";
    EXPECT_TRUE(driver.pressBarButton("关闭"));
    EXPECT_EQ(closes, 1);
    // No item has this title, and the driver reports that as false instead of failing the test.
    EXPECT_FALSE(driver.pressBarButton("没有"));
}

// A custom bar view whose picture leaves margins inside its frame.
class InsetBarView : public UIView, public UIViewAlignmentRect {
public:
    // The insets are the margins of the picture inside the frame; the height is the same for all
    // the cases.
    InsetBarView(CGFloat width, UIEdgeInsets insets) : UIView(CGRect{0, 0, width, 30}), insets_(insets) {}
    UIEdgeInsets alignmentRectInsets() const override { return insets_; }

private:
    UIEdgeInsets insets_;
};

TEST(NavigationControllerTest, CustomBarViewsLineUpByTheirAlignmentRect) {
    struct Case {
        UIEdgeInsets insets;
        CGFloat rightOverhang;  // how far the right view's frame passes the bar's 8-point margin
        CGFloat leftX;      // the left view's frame origin
        CGFloat width;      // frames keep their size
    };
    // The bar lines up the picture, not the frame, at its 8-point margin. In the last row the left
    // view starts at 8 - 6 = 2 and the right view passes the margin by 10, so the empty edge
    // sticks out and the visible part is aligned. Top and bottom insets play no part in these
    // checks.
    const Case cases[] = {
        {UIEdgeInsetsZero, 0, 8, 40},
        {UIEdgeInsets{0, 0, 0, 12}, 12, 8, 40},
        {UIEdgeInsets{0, 5, 0, 0}, 0, 3, 40},
        {UIEdgeInsets{4, 6, 4, 10}, 10, 2, 40},
    };
    for (const auto& c : cases) {
        auto screen = titled("A");
        auto right = New<InsetBarView>(40, c.insets);
        auto left = New<InsetBarView>(40, c.insets);
        // The cast hands the item the plain view; the bar has to find the insets interface on it
        // by itself.
        screen->navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(std::static_pointer_cast<UIView>(right)));
        screen->navigationItem()->setLeftBarButtonItem(New<UIBarButtonItem>(std::static_pointer_cast<UIView>(left)));
        auto nav = New<UINavigationController>(screen);
        auto window = showInWindow(nav);
        // Measured from the bar itself, so the right-hand check holds for any screen width.
        const CGFloat barWidth = nav->navigationBar()->bounds().width();
        EXPECT_EQ(right->frame().maxX(), barWidth - 8 + c.rightOverhang) << c.insets.right;
        EXPECT_EQ(right->frame().width(), c.width);
        EXPECT_EQ(left->frame().origin.x, c.leftX) << c.insets.left;
        EXPECT_EQ(left->frame().width(), c.width);
    }
}

TEST(NavigationControllerTest, BackButtonPopsAnimated) {
    auto nav = New<UINavigationController>(titled("A"));
    auto window = showInWindow(nav);
    nav->pushViewController(titled("B"), false);
    UITestDriver driver;
    ASSERT_TRUE(driver.tapBackButton());
    // The stack is shorter as soon as the button is tapped, although the animation has not run
    // yet. Code that reads the stack in the middle of a transition already sees the result.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(driver.findByText("A")) << "the bar shows the root at once";
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_EQ(nav->topViewController()->title(), "A");
}

TEST(NavigationControllerTest, ContentSitsBelowTheBarOrUnderIt) {
    struct Case {
        bool barHidden;
        bool translucent;
        UIRectEdge edges;
        CGRect expected;
    };
    // The 20-point status bar and the 44-point bar leave 667 - 64 = 603 for content below them.
    // Content goes under the bar when the bar is translucent and the controller extends its edges;
    // row 1 lacks the second condition and row 2 the first. A hidden bar takes no space, whatever
    // the edges say.
    const Case cases[] = {
        {false, true, UIRectEdgeNone, CGRect{0, 64, 375, 603}},
        {false, false, UIRectEdgeAll, CGRect{0, 64, 375, 603}},
        {false, true, UIRectEdgeAll, CGRect{0, 0, 375, 667}},
        {true, false, UIRectEdgeNone, CGRect{0, 0, 375, 667}},
    };
    for (const auto& c : cases) {
        auto content = New<UIViewController>();
        content->setEdgesForExtendedLayout(c.edges);
        auto nav = New<UINavigationController>(content);
        // The bar's settings are made before the window shows it, so the first layout already has
        // to respect them.
        nav->navigationBar()->setTranslucent(c.translucent);
        nav->setNavigationBarHidden(c.barHidden);
        auto window = showInWindow(nav);
        EXPECT_EQ(content->view()->frame(), c.expected) << "hidden " << c.barHidden << " translucent " << c.translucent;
        // Hiding leaves the bar's frame where it was; only its hidden flag changes, and the layout
        // goes by that flag.
        EXPECT_EQ(nav->navigationBar()->frame(), (CGRect{0, 20, 375, 44}));
        EXPECT_EQ(nav->navigationBar()->isHidden(), c.barHidden);
    }
}

TEST(NavigationControllerTest, HidingTheBarLaterMovesTheContentUp) {
    auto content = New<UIViewController>();
    content->setEdgesForExtendedLayout(UIRectEdgeNone);
    auto nav = New<UINavigationController>(content);
    auto window = showInWindow(nav);
    // Asked for with animation, yet the content has its final frame straight away: the clock is
    // not advanced before the check.
    nav->setNavigationBarHidden(true, true);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(content->view()->frame(), (CGRect{0, 0, 375, 667}));
    UITestDriver driver;
    // A plain search skips hidden views, while passing true includes them. The bar is therefore
    // still in the window and just hidden.
    EXPECT_EQ(driver.findKind<UINavigationBar>(), nullptr);
    EXPECT_NE(driver.findKind<UINavigationBar>(true), nullptr);
}

TEST(NavigationControllerTest, DelegateHearsWillShowAtTheStartAndDidShowAtTheEnd) {
    // Notes each call with the controller's title and marks the animated ones, so the order and
    // the flag are checked together.
    struct Delegate : UINavigationControllerDelegate {
        std::vector<std::string> calls;
        void navigationControllerWillShowViewController(UINavigationController&, UIViewController& c,
                                                        bool animated) override {
            calls.push_back("will " + c.title() + (animated ? " animated" : ""));
        }
        void navigationControllerDidShowViewController(UINavigationController&, UIViewController& c,
                                                       bool animated) override {
            calls.push_back("did " + c.title() + (animated ? " animated" : ""));
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto nav = New<UINavigationController>(titled("A"));
    // Set before the window is shown, yet the first check finds just the line for B: the root's
    // own appearance is not reported.
    nav->setDelegate(delegate);
    auto window = showInWindow(nav);
    nav->pushViewController(titled("B"), true);
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"will B animated"});
    // "did" waits for the transition to finish; the check before this line proves that it does not
    // come with the push.
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will B animated", "did B animated"}));
}

TEST(NavigationControllerTest, BarChangedByTheDelegateBeforeAShowAppearsTheNewTopOnce) {
    // A delegate that hides the bar for some screens (as a full-screen back
    // gesture add-on does) lays the container out while it hears of the new
    // top; the new top must still get one appearance each way.
    struct HidingDelegate : UINavigationControllerDelegate {
        // Changes the bar in the middle of the push, which makes the container lay itself out
        // before the push has finished.
        void navigationControllerWillShowViewController(UINavigationController& nav, UIViewController& c,
                                                        bool animated) override {
            nav.setNavigationBarHidden(c.title() == "bare", animated);
        }
    };
    // With and without animation the order of events has to be the same; the flag in the log lines
    // is the difference.
    for (bool animated : {false, true}) {
        auto log = makeLog();
        auto root = New<RecordingController>("root", log);
        auto bare = New<RecordingController>("bare", log);
        // The name given to the constructor labels the log lines, while the delegate goes by the
        // title, so that has to be set as well.
        bare->setTitle("bare");
        auto nav = New<UINavigationController>(root);
        auto delegate = std::make_shared<HidingDelegate>();
        nav->setDelegate(delegate);
        auto window = showInWindow(nav);
        // Drops the root's first appearance, so the list below starts with the push.
        log->clear();
        nav->pushViewController(bare, animated);
        RunLoop::main().advance(UIViewController::kTransitionDuration);
        const std::string flag = animated ? "(1)" : "(0)";
        // The move into the container frames the whole sequence: willMoveTo comes first and
        // didMoveTo last. In between, the old top starts to leave before the new one starts to
        // appear, and both finish in the same order. A second appearance from the extra layout
        // would show up here as an additional line.
        EXPECT_EQ(*log, (std::vector<std::string>{"bare willMoveTo(UINavigationController)", "bare viewDidLoad",
                                                  "root willDisappear" + flag, "bare willAppear" + flag,
                                                  "root didDisappear" + flag, "bare didAppear" + flag,
                                                  "bare didMoveTo(UINavigationController)"}))
            << (animated ? "animated" : "not animated");
        EXPECT_TRUE(nav->isNavigationBarHidden());
        EXPECT_EQ(bare->view()->frame(), (CGRect{0, 0, 375, 667}));
    }
}

TEST(NavigationControllerTest, AppearanceReachesBarsMadeAfterwards) {
    auto before = New<UINavigationController>(New<UIViewController>());
    // Asking for the bar makes sure it exists before the appearance changes, so it can serve as
    // the one that must stay as it was.
    before->navigationBar();
    // A reference to shared settings: the assignments below take effect for bars made later,
    // without a separate step to apply them.
    auto& appearance = UINavigationBar::appearance();
    appearance.barTintColor = UIColor::colorWithRed(0x1b / 255.0, 0x28 / 255.0, 0x38 / 255.0, 1);
    appearance.translucent = false;
    appearance.titleTextAttributes.foregroundColor = UIColor::whiteColor();
    auto after = New<UINavigationController>(titled("T"));
    auto bar = after->navigationBar();
    // Tests for a missing colour first, so an absent tint fails the check instead of being
    // dereferenced.
    EXPECT_TRUE(bar->barTintColor() && bar->barTintColor()->isEqual(*appearance.barTintColor));
    EXPECT_FALSE(bar->isTranslucent());
    auto label = std::dynamic_pointer_cast<UILabel>(bar->titleView());
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->textColor()->isEqual(*UIColor::whiteColor()));
    EXPECT_TRUE(before->navigationBar()->isTranslucent()) << "bars made earlier keep their values";
}

TEST(NavigationControllerTest, InteractivePopGestureCanBeSwitchedOff) {
    auto nav = New<UINavigationController>(New<UIViewController>());
    auto recognizer = nav->interactivePopGestureRecognizer();
    ASSERT_TRUE(recognizer);
    EXPECT_TRUE(recognizer->isEnabled());
    recognizer->setEnabled(false);
    // Fetched again instead of reusing the local reference, which shows that the controller keeps
    // the setting and does not hand out a fresh recognizer.
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
}

TEST(NavigationControllerTest, VisibleControllerIsWhatTheNavigationPresents) {
    auto a = titled("A");
    auto nav = New<UINavigationController>(a);
    auto window = showInWindow(nav);
    // With nothing presented, the visible controller is the top of the stack.
    EXPECT_EQ(nav->visibleViewController(), a);
    auto modal = titled("M");
    // Presented over the container and not pushed, which is the case where the visible controller
    // is no longer the one pushed last.
    nav->presentViewController(modal, false);
    EXPECT_EQ(nav->visibleViewController(), modal);
}

}  // namespace
