// The community sign-in and the root switch: guest entry, real sign-in,
// failed sign-in, the first sign-in's profile editor.
#include "StartTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "device/push/PushClient.h"
#include "personal/info/OVPersonalInfosViewController.h"
#include "social/clan/OVClanContainerViewController.h"
#include "community/model/OVBattleModel.h"
#include "start/OVHomeViewController.h"
#include "start/OVStartUtil.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIWindow.h"
#include "6_util/NSBundle+Orvyn.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"

using starttest::StartTest;

namespace {

class RootSwitchTest : public StartTest {
protected:
    Ref<OVHomeViewController> home(const Ref<UIWindow>& window) {
        return as<OVHomeViewController>(window->rootViewController());
    }
    Ref<UIViewController> tabRoot(const Ref<OVHomeViewController>& controller, std::size_t index) {
        auto navigation = as<UINavigationController>(controller->viewControllers().at(index));
        return navigation ? navigation->topViewController() : nullptr;
    }
};

TEST_F(RootSwitchTest, GuestGetsFiveTabsWithTheUserHomeAsFifth) {
    auto window = makeMainWindow();
    OVStartUtil::sharedInstance()->loginSuccessModifyRootViewControllerForAppDelegateWindow(window);
    auto root = home(window);
    ASSERT_TRUE(root);
    EXPECT_TRUE(window->isKeyWindow());
    root->loadViewIfNeeded();
    ASSERT_EQ(root->viewControllers().size(), 5u);
    const char* keys[] = {"TabBarItem_info", "TabBarItem_tv", "TabBarItem_match", "TabBarItem_post", "TabBarItem_me"};
    for (std::size_t i = 0; i < 5; ++i) {
        auto navigation = root->viewControllers()[i];
        EXPECT_EQ(navigation->tabBarItem()->title(), NSBundle_Orvyn::ovLocalizedString(keys[i])) << i;
        EXPECT_EQ(tabRoot(root, i)->tabBarItem(), navigation->tabBarItem()) << i;
    }
    EXPECT_EQ(tabRoot(root, 2)->className(), "OVESportContainerVC");
    EXPECT_EQ(tabRoot(root, 3)->className(), "OVPostMainVC");
    auto me = as<OVTweetHomeVC>(tabRoot(root, 4));
    ASSERT_TRUE(me);
    EXPECT_TRUE(me->isMainHome());
    EXPECT_EQ(me->userType(), 0);
    // No community sign-in: nothing bound, no badge.
    EXPECT_TRUE(PushClient::shared()->callsNamed("bindAlias").empty());
    EXPECT_FALSE(root->viewControllers()[4]->tabBarItem()->badgeValue());
    // The waiting HUD is gone (animated hide).
    RunLoop::main().advance(1);
    EXPECT_FALSE(ProgressHUD::HUDForView(window));
}

TEST_F(RootSwitchTest, TeamAccountGetsItsTeamHomeAsFifthTab) {
    putCommunityUser(77, 1);
    auto window = makeMainWindow();
    OVStartUtil::sharedInstance()->loadRootViewControllerToWindow(window);
    auto root = home(window);
    root->loadViewIfNeeded();
    auto clan = as<OVClanContainerViewController>(tabRoot(root, 4));
    ASSERT_TRUE(clan);
    EXPECT_TRUE(clan->isMainHome());
    ASSERT_TRUE(clan->teamModel());
    EXPECT_EQ(clan->teamModel()->uid, 77);
}

TEST_F(RootSwitchTest, EveryRootSwitchMakesANewTabController) {
    auto window = makeMainWindow();
    auto start = OVStartUtil::sharedInstance();
    start->loadRootViewControllerToWindow(window);
    auto first = home(window);
    start->loadRootViewControllerToWindow(window);
    EXPECT_NE(home(window), first);
}

TEST_F(RootSwitchTest, FirstSignInPresentsTheProfileEditor) {
    putCommunityUser(42, 0, 1);
    auto window = makeMainWindow();
    OVStartUtil::sharedInstance()->loadRootViewControllerToWindow(window);
    RunLoop::main().advance(1);
    auto presented = as<UINavigationController>(home(window)->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(as<OVPersonalInfosViewController>(presented->topViewController()));
}

TEST_F(RootSwitchTest, RealSignInSwitchesRootThenTheNewRootHearsTheSignIn) {
    storeAccount("open-9");
    community.on("V1.2", "17-1",
                 Value{{"code", 0}, {"msg", "ok"}, {"data", {{"sid", "s-9"}, {"uid", 9}, {"userName", "Nick"}}}});
    auto window = makeMainWindow();
    OVStartUtil::sharedInstance()->loginSuccessModifyRootViewControllerForAppDelegateWindow(window);
    ASSERT_TRUE(testenv::waitFor([&] { return home(window) != nullptr; }));
    // The alias is bound by the sign-in notification that follows the switch.
    const auto binds = PushClient::shared()->callsNamed("bindAlias");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].args, (std::vector<std::string>{"9", kPushAliasTag}));
    EXPECT_TRUE(OVStartUtil::dailySignPromptFlag());
}

TEST_F(RootSwitchTest, FailedSignInPostsTheNotificationThenShowsTheError) {
    storeAccount("open-1");
    community.on("V1.2", "17-1", Value{{"code", 10001}, {"msg", "账号异常"}});
    auto window = makeMainWindow();
    auto oldRoot = New<UIViewController>();
    window->setRootViewController(oldRoot);
    std::vector<std::string> order;
    NSNotificationCenter::defaultCenter().addObserver(this, OVPostLoginFailsNotify, [&](const NSNotification& note) {
        EXPECT_FALSE(note.object());
        // The error HUD is not there yet when the host hears of the failure.
        auto hud = ProgressHUD::HUDForView(window);
        order.push_back(hud && !hud->isHidden() && hud->label()->text() == "账号异常" ? "hud" : "posted");
    });
    OVStartUtil::sharedInstance()->loginSuccessModifyRootViewControllerForAppDelegateWindow(window);
    ASSERT_TRUE(testenv::waitFor([&] { return !order.empty(); }));
    EXPECT_EQ(order, std::vector<std::string>{"posted"});
    EXPECT_EQ(window->rootViewController(), oldRoot);
    auto hud = ProgressHUD::HUDForView(window);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->label()->text(), "账号异常");
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(RootSwitchTest, FailureWithoutReplyShowsTheDefaultText) {
    storeAccount("open-1");
    DeploymentSettings::shared().setString(3, "kPostApiUrl", "http://127.0.0.1:1/none");
    auto window = makeMainWindow();
    bool posted = false;
    NSNotificationCenter::defaultCenter().addObserver(this, OVPostLoginFailsNotify,
                                                      [&](const NSNotification&) { posted = true; });
    OVStartUtil::sharedInstance()->loginSuccessModifyRootViewControllerForAppDelegateWindow(window);
    ASSERT_TRUE(testenv::waitFor([&] { return posted; }));
    auto hud = ProgressHUD::HUDForView(window);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->label()->text(), "登录失败");
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace
