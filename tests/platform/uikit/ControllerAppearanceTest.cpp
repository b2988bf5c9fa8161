// The order of the appearance calls through windows, navigation, tabs,
// presentation and containment, as tables of expected log lines.
#include <gtest/gtest.h>

#include <functional>

#include "ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIView.h"

namespace {

using Lines = std::vector<std::string>;

// Splits the expected lines by time. A call without animation has an empty second list, because
// everything has already happened when the call returns.
struct Stage {
    Lines atStart;     // right after the call
    Lines afterwards;  // once the transition time has passed
};

// Gives each test one log that its controllers share, so lines from different controllers keep
// their true order relative to each other.
class ControllerAppearanceTest : public ::testing::Test {
protected:
    EventLog log = makeLog();

    // Runs `action`, checks what happened at once, that nothing more happens
    // just before the transition ends, and what happens when it ends.
    void expectStages(const std::function<void()>& action, const Stage& expected) {
        // Throws away the lines from setting up, so that the comparison starts with the action
        // itself.
        drain(log);
        action();
        EXPECT_EQ(drain(log), expected.atStart);
        // Time moves only as the test advances the run loop. The two steps add up to exactly the
        // transition time: the first stops 0.01 short and must bring nothing, the second crosses
        // the end.
        RunLoop::main().advance(UIViewController::kTransitionDuration - 0.01);
        EXPECT_EQ(drain(log), Lines{}) << "nothing may end before the transition time";
        RunLoop::main().advance(0.01);
        EXPECT_EQ(drain(log), expected.afterwards);
    }
};

TEST_F(ControllerAppearanceTest, ViewLoadsLazilyOnceWithAScreenSizedFlexibleView) {
    auto a = screen("A", log);
    // Asking whether the view is loaded must not load it; the first call to view() does that, and
    // the second returns the same object without another viewDidLoad.
    EXPECT_FALSE(a->isViewLoaded());
    EXPECT_EQ(drain(log), Lines{});
    auto view = a->view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(a->view(), view);
    EXPECT_EQ(drain(log), Lines{"A viewDidLoad"});
    EXPECT_EQ(view->frame(), UIScreen::mainScreen()->bounds());
    EXPECT_EQ(view->autoresizingMask(), UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    EXPECT_EQ(view->viewDelegateController(), a) << "the root view leads to its controller";
    EXPECT_EQ(view->nextResponder(), a);

    a->setView(nullptr);
    EXPECT_FALSE(a->isViewLoaded());
    // Called for its effect alone: asking for the view after it was set to null loads a fresh one.
    a->view();
    EXPECT_EQ(drain(log), Lines{"A viewDidLoad"}) << "an unloaded view loads again";
}

TEST_F(ControllerAppearanceTest, WindowRootAppearsWhenTheWindowShowsAndOnRootChange) {
    auto a = screen("A", log);
    auto window = New<UIWindow>();
    // Setting the root loads its view and places it in the window at full size, but appearance
    // waits until the window is visible.
    window->setRootViewController(a);
    EXPECT_EQ(drain(log), Lines{"A viewDidLoad"}) << "a hidden window shows nothing";
    EXPECT_EQ(a->view()->superview(), window);
    EXPECT_EQ(a->view()->frame(), window->bounds());

    window->makeKeyAndVisible();
    EXPECT_EQ(drain(log), (Lines{"A willAppear(0)", "A didAppear(0)"}));

    auto b = screen("B", log);
    window->setRootViewController(b);
    // Both "will" lines come before both "did" lines, with the leaving controller first in each
    // pair. The new view loads before any of them.
    EXPECT_EQ(drain(log), (Lines{"B viewDidLoad", "A willDisappear(0)", "B willAppear(0)", "A didDisappear(0)",
                                 "B didAppear(0)"}));
    EXPECT_EQ(a->view()->superview(), nullptr);

    window->setHidden(true);
    EXPECT_EQ(drain(log), (Lines{"B willDisappear(0)", "B didDisappear(0)"}));
}

TEST_F(ControllerAppearanceTest, ParentsHearEachPhaseBeforeTheirChildren) {
    auto a = screen("A", log);
    auto nav = New<RecordingNavigation>("N", log, a);
    // The navigation controller takes its root on creation, so the move lines are there before any
    // view has been loaded.
    EXPECT_EQ(drain(log), (Lines{"A willMoveTo(N)", "A didMoveTo(N)"}));
    auto tabs = New<RecordingTabs>("T", log);
    tabs->setViewControllers({nav});
    drain(log);
    showInWindow(tabs);
    // Each phase runs down the whole tree, from tabs to navigation to screen, before the next
    // phase starts. A parent can therefore prepare itself before its child hears the same call.
    EXPECT_EQ(drain(log), (Lines{"T viewDidLoad", "N viewDidLoad", "A viewDidLoad", "T willAppear(0)",
                                 "N willAppear(0)", "A willAppear(0)", "T didAppear(0)", "N didAppear(0)",
                                 "A didAppear(0)"}))
        << "views load when the window takes the root, appearance waits for the window to show";
}

// One row of the table: the stack to start from, the call to make and the lines expected in each
// stage. The action is also given the log so that screens it creates write to the same place.
struct NavigationCase {
    const char* name;
    int initialDepth;  // A, B, C, ... already on the stack
    std::function<void(UINavigationController&, const EventLog&)> action;
    Stage expected;
    // GoogleTest finds this function by its name and argument types and prints the row's name in
    // failures, instead of the raw bytes of the struct.
    friend void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }
};

class NavigationAppearanceTest : public ControllerAppearanceTest,
                                 public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationAppearanceTest, FollowsThePlatformOrder) {
    const auto& c = GetParam();
    auto nav = New<UINavigationController>(screen("A", log));
    // A is already the root, so the loop starts at 1: a depth of 3 pushes B and C. This happens
    // before the stack is shown, so the covered screens have not loaded their views.
    for (int i = 1; i < c.initialDepth; ++i) {
        nav->pushViewController(screen(std::string(1, static_cast<char>('A' + i)), log), false);
    }
    // The variable keeps the window referenced until the test ends, though the body does not use
    // it further.
    auto window = showInWindow(nav);
    expectStages([&] { c.action(*nav, log); }, c.expected);
}

// In each row the first inner list is what the call does at once and the second what the end of
// the transition brings. The last argument turns row names into test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigationAppearanceTest,
    ::testing::Values(
        NavigationCase{"PushAnimated", 1, [](UINavigationController& n, const EventLog& l) {
                           // The 1 in a line means animated. The new screen hears willMoveTo at
                           // once, but didMoveTo only after both screens have finished appearing
                           // and disappearing.
                           n.pushViewController(screen("B", l), true);
                       },
                       {{"B willMoveTo(UINavigationController)", "B viewDidLoad", "A willDisappear(1)",
                         "B willAppear(1)"},
                        {"A didDisappear(1)", "B didAppear(1)", "B didMoveTo(UINavigationController)"}}},
        NavigationCase{"PushUnanimated", 1, [](UINavigationController& n, const EventLog& l) {
                           // The same seven lines in the same order as the animated push, all
                           // inside the call and with 0 for not animated.
                           n.pushViewController(screen("B", l), false);
                       },
                       {{"B willMoveTo(UINavigationController)", "B viewDidLoad", "A willDisappear(0)",
                         "B willAppear(0)", "A didDisappear(0)", "B didAppear(0)",
                         "B didMoveTo(UINavigationController)"},
                        {}}},
        NavigationCase{"PopAnimated", 2, [](UINavigationController& n, const EventLog&) {
                           // A loads its view only now, as it was already covered when the stack
                           // was first shown.
                           n.popViewControllerAnimated(true);
                       },
                       {{"B willMoveTo(nil)", "A viewDidLoad", "B willDisappear(1)", "A willAppear(1)"},
                        {"B didDisappear(1)", "A didAppear(1)", "B didMoveTo(nil)"}}},
        NavigationCase{"PopToRootSkipsTheMiddle", 3, [](UINavigationController& n, const EventLog&) {
                           // B sits in the middle and is not on screen, so it gets no appearance
                           // lines, yet it leaves the stack and needs both move lines. The removed
                           // screens are told from the bottom up, B before C.
                           n.popToRootViewControllerAnimated(true);
                       },
                       {{"B willMoveTo(nil)", "C willMoveTo(nil)", "A viewDidLoad", "C willDisappear(1)",
                         "A willAppear(1)"},
                        {"C didDisappear(1)", "A didAppear(1)", "B didMoveTo(nil)", "C didMoveTo(nil)"}}},
        NavigationCase{"SetViewControllersReplacesTheTop", 2, [](UINavigationController& n, const EventLog& l) {
                           // A stays in the stack and was not visible, so it gets no lines at all.
                           // At the start the added D is told before the removed B; at the end B
                           // comes first.
                           n.setViewControllers({n.viewControllers().front(), screen("D", l)}, true);
                       },
                       {{"D willMoveTo(UINavigationController)", "B willMoveTo(nil)", "D viewDidLoad",
                         "B willDisappear(1)", "D willAppear(1)"},
                        {"B didDisappear(1)", "D didAppear(1)", "B didMoveTo(nil)",
                         "D didMoveTo(UINavigationController)"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerAppearanceTest, ANewPushFinishesTheRunningTransitionFirst) {
    auto nav = New<UINavigationController>(screen("A", log));
    auto window = showInWindow(nav);
    drain(log);
    auto b = screen("B", log);
    auto c = screen("C", log);
    nav->pushViewController(b, true);
    // The second push comes while the first is still running. The first is completed on the spot,
    // so its three remaining lines for A and B come before anything about C, and no screen is left
    // halfway.
    nav->pushViewController(c, true);
    EXPECT_EQ(drain(log), (Lines{"B willMoveTo(UINavigationController)", "B viewDidLoad", "A willDisappear(1)",
                                 "B willAppear(1)", "A didDisappear(1)", "B didAppear(1)",
                                 "B didMoveTo(UINavigationController)", "C willMoveTo(UINavigationController)",
                                 "C viewDidLoad", "B willDisappear(1)", "C willAppear(1)"}));
    // One transition time is enough, because just the second push is still open.
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_EQ(drain(log), (Lines{"B didDisappear(1)", "C didAppear(1)", "C didMoveTo(UINavigationController)"}));
    EXPECT_EQ(nav->viewControllers(), (std::vector<Ref<UIViewController>>{nav->viewControllers()[0], b, c}));
}

TEST_F(ControllerAppearanceTest, MovingFlagsHoldDuringPushAndPop) {
    // Reads the flags from inside the callbacks, where real controllers look at them to tell a
    // push or pop from being covered and uncovered.
    struct Probe : UIViewController {
        std::vector<bool> seen;
        void viewWillAppear(bool) override { seen.push_back(isMovingToParentViewController()); }
        void viewWillDisappear(bool) override { seen.push_back(isMovingFromParentViewController()); }
    };
    auto nav = New<UINavigationController>(New<UIViewController>());
    auto window = showInWindow(nav);
    auto probe = New<Probe>();
    nav->pushViewController(probe, true);
    RunLoop::main().advance(1);
    EXPECT_FALSE(probe->isMovingToParentViewController());
    nav->popViewControllerAnimated(true);
    // The pop is still running here, so the flag is still set; it goes back to false once the loop
    // has passed the end of the transition.
    EXPECT_TRUE(probe->isMovingFromParentViewController());
    RunLoop::main().advance(1);
    // One entry from appearing during the push and one from disappearing during the pop, both
    // true.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(probe->isMovingFromParentViewController());
    EXPECT_EQ(probe->parentViewController(), nullptr);
}

TEST_F(ControllerAppearanceTest, TabSwitchIsImmediate) {
    auto tabs = New<UITabBarController>();
    auto x = screen("X", log);
    auto y = screen("Y", log);
    tabs->setViewControllers({x, y});
    auto window = showInWindow(tabs);
    drain(log);
    tabs->setSelectedIndex(1);
    // The view of Y loads on its first selection, not when the tabs are set. The full exchange
    // happens inside the call, so the run loop need not be advanced.
    EXPECT_EQ(drain(log), (Lines{"Y viewDidLoad", "X willDisappear(0)", "Y willAppear(0)", "X didDisappear(0)",
                                 "Y didAppear(0)"}));
    EXPECT_EQ(x->view()->superview(), nullptr);
    EXPECT_EQ(y->view()->superview(), tabs->view());
}

// One row covers a presentation and its dismissal in the same style, since the second has to undo
// what the first did to the presenter's view.
struct PresentationCase {
    const char* name;
    bool animated;
    UIModalPresentationStyle style;
    Stage present;
    Stage dismiss;
    friend void PrintTo(const PresentationCase& c, std::ostream* os) { *os << c.name; }
};

class PresentationAppearanceTest : public ControllerAppearanceTest,
                                   public ::testing::WithParamInterface<PresentationCase> {};

TEST_P(PresentationAppearanceTest, FollowsThePlatformOrder) {
    const auto& c = GetParam();
    auto a = screen("A", log);
    auto window = showInWindow(a);
    auto m = screen("M", log);
    m->setModalPresentationStyle(c.style);
    int completions = 0;
    expectStages([&] { a->presentViewController(m, c.animated, [&] { ++completions; }); }, c.present);
    // The count catches a completion that is missing as well as one that runs twice.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), a);
    // The presented view goes into the window itself, next to the presenter's view and not inside
    // it.
    EXPECT_EQ(m->view()->superview(), window);
    EXPECT_EQ(window->subviews().back(), m->view()) << "above the presenter";
    // A full-screen presentation takes the presenter's view out of the window. The other style
    // leaves it in place, since it may still show through.
    bool covered = c.style == UIModalPresentationStyle::FullScreen;
    EXPECT_EQ(a->view()->superview() == nullptr, covered);

    // The dismissal is asked of the presented controller, which has to end the presentation that
    // its presenter holds.
    expectStages([&] { m->dismissViewControllerAnimated(c.animated, [&] { ++completions; }); }, c.dismiss);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(m->presentingViewController(), nullptr);
    EXPECT_EQ(m->view()->superview(), nullptr);
    EXPECT_EQ(a->view()->superview(), window);
}

// At the end of a full-screen change the arriving controller is told before the leaving one, the
// reverse of a navigation push. With OverFullScreen the presenter stays visible, so A gets no
// appearance lines in either direction.
INSTANTIATE_TEST_SUITE_P(
    Table, PresentationAppearanceTest,
    ::testing::Values(
        PresentationCase{"FullScreenAnimated", true, UIModalPresentationStyle::FullScreen,
                         {{"M viewDidLoad", "A willDisappear(1)", "M willAppear(1)"},
                          {"M didAppear(1)", "A didDisappear(1)"}},
                         {{"M willDisappear(1)", "A willAppear(1)"}, {"A didAppear(1)", "M didDisappear(1)"}}},
        PresentationCase{"FullScreenUnanimated", false, UIModalPresentationStyle::FullScreen,
                         {{"M viewDidLoad", "A willDisappear(0)", "M willAppear(0)", "M didAppear(0)",
                           "A didDisappear(0)"},
                          {}},
                         {{"M willDisappear(0)", "A willAppear(0)", "A didAppear(0)", "M didDisappear(0)"}, {}}},
        PresentationCase{"OverFullScreenLeavesThePresenter", true, UIModalPresentationStyle::OverFullScreen,
                         {{"M viewDidLoad", "M willAppear(1)"}, {"M didAppear(1)"}},
                         {{"M willDisappear(1)"}, {"M didDisappear(1)"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerAppearanceTest, ADescendantPresentsFromItsTopAncestorAndDismissesThePresentation) {
    auto a = screen("A", log);
    auto nav = New<UINavigationController>(a);
    auto window = showInWindow(nav);
    auto inner = screen("I", log);
    auto modalNav = New<UINavigationController>(inner);
    // The request is made on A, but the navigation controller around it becomes the presenter.
    // Both answer with the same presented controller, and a screen inside the modal stack finds
    // the presenter in the same way.
    a->presentViewController(modalNav, false);
    EXPECT_EQ(nav->presentedViewController(), modalNav);
    EXPECT_EQ(a->presentedViewController(), modalNav) << "answers for its ancestor";
    EXPECT_EQ(inner->presentingViewController(), nav);

    auto second = screen("S", log);
    // A presentation is already up, so this one is ignored; S is left without a presenter.
    a->presentViewController(second, false);
    EXPECT_EQ(second->presentingViewController(), nullptr) << "one presentation at a time";

    drain(log);
    inner->dismissViewControllerAnimated(false);
    EXPECT_EQ(drain(log), (Lines{"I willDisappear(0)", "A willAppear(0)", "A didAppear(0)", "I didDisappear(0)"}));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(ControllerAppearanceTest, PresentingFromAControllerOutsideAWindowDoesNothing) {
    auto a = screen("A", log);
    bool completed = false;
    // With no window there is nowhere to put the view. The completion is not run either, so a
    // caller cannot rely on it as a sign that the call was handled.
    a->presentViewController(screen("M", log), false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

TEST_F(ControllerAppearanceTest, ChildContainmentInAVisibleParent) {
    auto parent = screen("P", log);
    auto window = showInWindow(parent);
    auto child = screen("C", log);
    drain(log);

    // Adding the child sends willMoveTo by itself, but didMoveTo is left to the caller, who sends
    // it once the view is in place. As the parent is already visible, adding the view brings the
    // child's load and both appearance calls at once.
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent);
    EXPECT_EQ(drain(log), (Lines{"C willMoveTo(P)", "C viewDidLoad", "C willAppear(0)", "C didAppear(0)",
                                 "C didMoveTo(P)"}));
    EXPECT_EQ(parent->childViewControllers(), std::vector<Ref<UIViewController>>{child});
    EXPECT_EQ(child->parentViewController(), parent);

    window->setHidden(true);
    EXPECT_EQ(drain(log), (Lines{"P willDisappear(0)", "C willDisappear(0)", "P didDisappear(0)",
                                 "C didDisappear(0)"}))
        << "children inside the parent's view go with it";
    window->setHidden(false);
    // Showing the window again makes both controllers reappear. Those lines are dropped so that
    // the next check holds just the removal.
    drain(log);

    // Removal mirrors adding: here the caller sends willMoveTo(nil) first, and
    // removeFromParentViewController sends didMoveTo(nil) by itself. The view goes in between, so
    // the disappearance lines fall between the two.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(drain(log), (Lines{"C willMoveTo(nil)", "C willDisappear(0)", "C didDisappear(0)", "C didMoveTo(nil)"}));
    EXPECT_TRUE(parent->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), nullptr);
}

TEST_F(ControllerAppearanceTest, LayoutCallsFollowWillAppearWhenAViewIsPlaced) {
    auto a = screen("A", log);
    // Layout lines are written only when this is on, which keeps them out of the tables of the
    // other tests.
    a->logLayout = true;
    showInWindow(a);
    EXPECT_EQ(drain(log), (Lines{"A viewDidLoad", "A willLayout", "A didLayout", "A willAppear(0)", "A willLayout",
                                 "A didLayout", "A didAppear(0)"}))
        << "placed in the hidden window, then laid out again as it appears";
}

}  // namespace

namespace {

TEST_F(ControllerAppearanceTest, RootViewMovesIntoAVisibleWindowMakeAControllerAppear) {
    // What a root view reports through UIViewControllerHooks when it is put
    // into or taken out of a window by hand.
    auto parent = screen("P", log);
    auto window = showInWindow(parent);
    auto loose = screen("L", log);
    drain(log);
    // Asking for the view loads it, so viewDidLoad is logged before the first hook runs.
    auto view = loose->view();
    // The two hooks stand around the change of superview: the first brings the "will" line, the
    // second the "did" line. The null window further down marks the way out.
    loose->rootViewWillMoveToWindow(window.get());
    parent->view()->addSubview(view);
    loose->rootViewDidMoveToWindow();
    EXPECT_EQ(drain(log), (Lines{"L viewDidLoad", "L willAppear(0)", "L didAppear(0)"}));

    loose->rootViewWillMoveToWindow(nullptr);
    view->removeFromSuperview();
    loose->rootViewDidMoveToWindow();
    EXPECT_EQ(drain(log), (Lines{"L willDisappear(0)", "L didDisappear(0)"}));

    // Containers start appearance before they add views: the hooks stay out.
    auto nav = New<UINavigationController>(screen("A", log));
    window->setRootViewController(nav);
    drain(log);
    auto b = screen("B", log);
    nav->pushViewController(b, true);
    // The push has already begun B's appearance, so the hooks must add no second pair. The "did"
    // lines are missing because the transition is still running and this test does not advance the
    // loop.
    b->rootViewWillMoveToWindow(window.get());
    b->rootViewDidMoveToWindow();
    EXPECT_EQ(drain(log), (Lines{"B willMoveTo(UINavigationController)", "B viewDidLoad", "A willDisappear(1)",
                                 "B willAppear(1)"}));
}

TEST_F(ControllerAppearanceTest, ResponderChainRunsFromViewsThroughControllersToTheApplication) {
    auto a = screen("A", log);
    auto nav = New<UINavigationController>(a);
    auto window = showInWindow(nav);
    auto label = New<UIView>();
    a->view()->addSubview(label);
    EXPECT_EQ(label->nextResponder(), a->view());
    EXPECT_EQ(a->view()->nextResponder(), a);
    // A controller passes events on to the view that contains its own root view, here the
    // navigation controller's view. The navigation controller is the window's root, so its next
    // responder is the window, and the application ends the chain.
    EXPECT_EQ(a->nextResponder(), nav->view());
    EXPECT_EQ(nav->nextResponder(), window);
    EXPECT_EQ(window->nextResponder(), UIApplication::sharedApplication());
}

}  // namespace
