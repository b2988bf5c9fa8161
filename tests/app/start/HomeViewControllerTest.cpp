// The root tab controller: badge keeping, the floating button and the
// orientation rule.
#include "99_im/OVChatMessageManager.h"
#include "StartTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "personal/suspend/SuspendButtonManager.h"
#include "uikit/ShapedButton.h"
#include "start/OVHomeViewController.h"
#include "start/OVOrientationNavigationController.h"
#include "start/OVStartUtil.h"
#include "start/UINavigationController+OVOrientation.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using starttest::StartTest;

namespace {

// Stands for the live-stream page, which the rule finds by class name.
class OVPlutvHtmlViewController : public UIViewController {
public:
    // Differs from the portrait answer of the home controller, so the orientation case can tell
    // whose mask was returned.
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskLandscape;
    }
};

// Each case builds the real root controller through the start-up object and then changes what it
// listens to: unread counters, the sign-in notification, the tab bar's visibility, the page on top
// or the device's orientation. The results are read from the "me" tab's badge, the shared floating
// button and the status bar.
class HomeViewControllerTest : public StartTest {
protected:
    // Goes through the start-up object rather than constructing the controller, so the wiring is
    // that of a launch. The window is kept in the fixture because it holds the root controller,
    // and the view is loaded here so that its set-up is done before the case goes on.
    Ref<OVHomeViewController> show() {
        window = makeMainWindow();
        OVStartUtil::sharedInstance()->loadRootViewControllerToWindow(window);
        auto home = as<OVHomeViewController>(window->rootViewController());
        home->loadViewIfNeeded();
        return home;
    }
    std::optional<std::string> badge(const Ref<OVHomeViewController>& home) {
        // An empty optional means that no badge is shown, which is not the same as a badge reading
        // "0".
        return home->viewControllers()[OVHomeViewController::kMeTabIndex]->tabBarItem()->badgeValue();
    }
    Ref<UIWindow> window;
};

TEST_F(HomeViewControllerTest, BadgeRule) {
    auto home = show();
    struct Case {
        std::int64_t community, chat;
        std::optional<std::string> badge;
    };
    // The badge shows the sum of both counts. The limit lies between the third and fourth rows: 60
    // + 39 = 99 is shown as it is, 60 + 40 = 100 becomes "99+". A sum of 0 removes the badge.
    const Case cases[] = {{0, 0, std::nullopt}, {1, 0, "1"}, {60, 39, "99"}, {60, 40, "99+"}, {500, 3, "99+"}};
    for (const auto& c : cases) {
        home->setMessageUnReadCount(c.community);
        home->setChatMessageUnReadCount(c.chat);
        // Refreshed after both counts are set, so that the badge is worked out from the new pair.
        home->refreshMessageBadge();
        EXPECT_EQ(badge(home), c.badge) << c.community << "+" << c.chat;
    }
}

TEST_F(HomeViewControllerTest, SignInStartsBadgeKeepingFromBothCounters) {
    // These add up to a community total of 1 + 1 = 2.
    community.on("V2", "6-16", Value{{"code", 0},
                                     {"msg", ""},
                                     {"data",
                                      {{"community", 1}, {"communityat", 1}, {"twitter", 0}, {"gift", 0}, {"system", 0}}}});
    putCommunityUser(42);
    // The 3 becomes the chat count awaited below; the final 2 is not added to it.
    writeUnreadChatMessages(42, 3, 2);
    auto home = show();
    // A user and unread messages already exist, yet there is no badge: loading the view does not
    // start the counting, the sign-in notification does.
    EXPECT_FALSE(badge(home));

    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    // The two counts come from different sources and may arrive in either order, so the badge is
    // read only after both are in: 3 + 2 = 5.
    ASSERT_TRUE(testenv::waitFor([&] { return home->chatMessageUnReadCount() == 3 && home->messageUnReadCount() == 2; }));
    EXPECT_EQ(badge(home), "5");
    // One sign-in leads to one request for the counts, not one for each listener or refresh.
    EXPECT_EQ(community.count("V2", "6-16"), 1u);

    // The chat engine reports a new total.
    OVChatMessageManager::instance()->messageNoReadTotalChanged(10);
    // The new chat total replaces the 3 and is not added to it, while the community count stays:
    // 10 + 2 = 12.
    EXPECT_EQ(badge(home), "12");
}

TEST_F(HomeViewControllerTest, GoneControllerIsNoLongerAListener) {
    putCommunityUser(42);
    auto tool = OVTweetMessageTool::sharedInstance();
    {
        // The inner scope ends this reference before the counter reports a change. Held any
        // longer, it would keep the controller alive and the case would show nothing.
        auto home = show();
        NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
        EXPECT_EQ(tool->delegateCount(), 1u);
        // The window holds the controller as well and has to let go of it before it can be
        // destroyed.
        window->setRootViewController(nullptr);
    }
    window.reset();
    // Lets queued work run, since blocks still waiting may hold the last references.
    pump();
    tool->messageNoReadCountChanged();  // must not reach a dead controller
    // The entry itself has gone from the list, so repeated showings do not pile up listeners.
    EXPECT_EQ(tool->delegateCount(), 0u);
}

TEST_F(HomeViewControllerTest, TabBarVisibilityDrivesTheFloatingButton) {
    auto home = show();
    auto manager = SuspendButtonManager::instance();
    EXPECT_EQ(manager->parentVC(), home);
    EXPECT_EQ(manager->suspendButtonMoveToEdgeStyle(), 1);

    // Only the tab bar is touched; the floating button has to follow it without a call from the
    // case.
    home->tabBar()->setHidden(true);
    EXPECT_TRUE(manager->isHidden());
    home->tabBar()->setHidden(false);
    EXPECT_FALSE(manager->isHidden());
    auto button = manager->getFloatButton();
    home->view()->addSubview(New<UIView>());  // something above the button
    // Within this time the button comes back to the front by itself, above the view just added.
    RunLoop::main().advance(1.1);
    EXPECT_EQ(home->view()->subviews().back(), button);
}

TEST_F(HomeViewControllerTest, TeamAccountKeepsTheFloatingButtonHidden) {
    // The second argument makes this a team account; the other cases with a user leave it out.
    putCommunityUser(77, 1);
    auto home = show();
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    auto manager = SuspendButtonManager::instance();
    EXPECT_TRUE(manager->isHidden());
    // Repeats what makes the button appear in the case above, a tab bar shown again and then the
    // wait, to prove that neither brings it back for a team account.
    home->tabBar()->setHidden(true);
    home->tabBar()->setHidden(false);
    RunLoop::main().advance(1.1);
    EXPECT_TRUE(manager->isHidden());
}

// The title line of the navigation bar of each tab, as the text tree shows it.
std::vector<bool> navigationTitlesShown(const Ref<UIWindow>& window, const Ref<OVHomeViewController>& home,
                                        const std::vector<std::string>& titles) {
    UITestDriver driver(window);
    std::vector<bool> shown;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_TRUE(driver.pressTab(i)) << i;
        // Gives the newly selected tab time to build and lay out its page before its bar is read.
        driver.wait(0.5);
        auto navigation = as<UINavigationController>(home->viewControllers()[i]);
        // Only the navigation bar is dumped, so the same word in the tab bar or on the page cannot
        // count as a title.
        const std::string tree = UITestDriver::dumpView(*navigation->navigationBar());
        // The text= prefix ties the match to the start of a label: 赛事 is not found inside 电竞赛事.
        shown.push_back(tree.find("text=" + UITestDriver::quoted(titles[i])) != std::string::npos);
    }
    return shown;
}

TEST_F(HomeViewControllerTest, EveryTabShowsItsTitleInTheNavigationBar) {
    // A visitor's esports tab titles its bar "电竞赛事" over the sign-in prompt.
    const std::vector<std::string> titles{"资讯", "直播", "电竞赛事", "社区", "我"};
    auto home = show();
    // The news and TV tabs draw their own title menus in place of the navigation bar.
    EXPECT_EQ(navigationTitlesShown(window, home, titles), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_TRUE(as<UINavigationController>(home->viewControllers()[0])->isNavigationBarHidden());
    EXPECT_TRUE(as<UINavigationController>(home->viewControllers()[1])->isNavigationBarHidden());
}

TEST_F(HomeViewControllerTest, TeamAccountMeTabShowsItsTitle) {
    putCommunityUser(77, 1);
    auto home = show();
    // All five tabs are visited but only the last answer is compared. The list needs its five
    // entries, because a title's position is also the index of the tab pressed.
    EXPECT_EQ(navigationTitlesShown(window, home, {"资讯", "直播", "赛事", "社区", "我"}).back(), true);
}

TEST_F(HomeViewControllerTest, PortraitExceptOnALiveStreamPage) {
    auto home = show();
    // The home controller always allows rotation and leaves the limit to its mask, whereas the
    // navigation rule below answers by the page on top.
    EXPECT_TRUE(home->shouldAutorotate());
    EXPECT_EQ(home->preferredStatusBarStyle(), UIStatusBarStyle::LightContent);
    EXPECT_EQ(home->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);

    auto navigation = as<UINavigationController>(home->selectedViewController());
    ASSERT_TRUE(navigation);
    EXPECT_FALSE(UINavigationController_OVOrientation::shouldAutorotate(*navigation));
    // Pushed without animation, so the page is on top by the next line and no wait is needed.
    navigation->pushViewController(New<OVPlutvHtmlViewController>(), false);
    EXPECT_TRUE(UINavigationController_OVOrientation::shouldAutorotate(*navigation));
    // The home controller takes the landscape mask from the page inside its selected tab, and
    // falls back to portrait once that page is popped.
    EXPECT_EQ(home->supportedInterfaceOrientations(), UIInterfaceOrientationMaskLandscape);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(home->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
}

TEST_F(HomeViewControllerTest, OrientationNavigationControllerRefusesUpsideDownOnly) {
    auto navigation = New<OVOrientationNavigationController>();
    EXPECT_TRUE(navigation->shouldAutorotate());
    // This is the only one of the three orientations tried here that is refused, although
    // shouldAutorotate itself answers yes.
    EXPECT_FALSE(navigation->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::PortraitUpsideDown));
    EXPECT_TRUE(navigation->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeLeft));
    EXPECT_TRUE(navigation->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::Portrait));
}

TEST_F(HomeViewControllerTest, DeviceTurnShowsTheLightStatusBar) {
    auto home = show();
    auto app = UIApplication::sharedApplication();
    // The bar is first put into the opposite state, hidden and dark, so that both checks below
    // need the turn to have changed something.
    app->setStatusBarHidden(true);
    app->setStatusBarStyle(UIStatusBarStyle::Default);
    // The controller has to be loaded by now, as the case relies on it to react to the turn.
    UIDevice::currentDevice()->setOrientation(UIDeviceOrientation::LandscapeLeft);
    EXPECT_FALSE(app->isStatusBarHidden());
    EXPECT_EQ(app->statusBarStyle(), UIStatusBarStyle::LightContent);
}

}  // namespace
