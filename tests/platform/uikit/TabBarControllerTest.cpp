// Tab bar controllers: selection, the delegate's veto, badges, hiding the
// bar for pushed screens and the layout above the bar.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITabBarButton.h"
#include "uikit/UITabBarControllerDelegate.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITestDriver.h"

namespace {

// One navigation controller per title, each with a plain root, shown in a window. `roots` and
// `navs` run parallel to the tabs as first built, so index 1 means the same tab in both; they
// don't follow later changes to the tab list.
struct Tabs {
    Ref<UITabBarController> tabs = New<UITabBarController>();
    std::vector<Ref<UIViewController>> roots;
    std::vector<Ref<UINavigationController>> navs;
    Ref<UIWindow> window;

    explicit Tabs(std::vector<std::string> titles) {
        std::vector<Ref<UIViewController>> list;
        for (const auto& title : titles) {
            auto root = New<UIViewController>();
            root->setTitle(title);
            // Keeps each root's content from extending under the bars.
            root->setEdgesForExtendedLayout(UIRectEdgeNone);
            auto nav = New<UINavigationController>(root);
            // The navigation controller shares its root's item, so a test can change a tab's badge
            // or title colour through the root and see it on the bar.
            nav->setTabBarItem(root->tabBarItem());
            roots.push_back(root);
            navs.push_back(nav);
            list.push_back(nav);
        }
        tabs->setViewControllers(list);
        // Shown last, once all tabs are in place, so the first tab is the one on screen when a
        // test starts.
        window = showInWindow(tabs);
    }
};

TEST(TabBarControllerTest, SelectsByIndexOrControllerAndIgnoresUnknownOnes) {
    Tabs t({"资讯", "视频", "我"});
    EXPECT_EQ(t.tabs->selectedIndex(), 0u);
    EXPECT_EQ(t.tabs->selectedViewController(), t.navs[0]);
    t.tabs->setSelectedIndex(2);
    EXPECT_EQ(t.tabs->selectedViewController(), t.navs[2]);
    // Three tabs make 2 the last valid index; 7 is ignored and not clamped, and the selection
    // stays as it was. A controller that isn't among the tabs is treated the same way below.
    t.tabs->setSelectedIndex(7);
    EXPECT_EQ(t.tabs->selectedIndex(), 2u);
    t.tabs->setSelectedViewController(New<UIViewController>());
    EXPECT_EQ(t.tabs->selectedIndex(), 2u);
    t.tabs->setSelectedViewController(t.navs[1]);
    EXPECT_EQ(t.tabs->selectedIndex(), 1u);
    // The root isn't a direct child of the tab bar controller, so this lookup has to climb through
    // its navigation controller.
    EXPECT_EQ(t.roots[1]->tabBarController(), t.tabs);
    EXPECT_EQ(t.tabs->tabBar()->selectedItem(), t.roots[1]->tabBarItem());
    EXPECT_TRUE(t.tabs->tabBar()->buttons()[1]->isSelected());
    EXPECT_FALSE(t.tabs->tabBar()->buttons()[0]->isSelected());
}

TEST(TabBarControllerTest, ATabLoadsItsViewWhenFirstShownAndOnlyOnce) {
    // Counts viewDidLoad calls, so a view that is loaded twice shows up as 2 and one loaded too
    // early as 1.
    struct CountingLoads : UIViewController {
        int loads = 0;
        void viewDidLoad() override {
            UIViewController::viewDidLoad();
            ++loads;
        }
    };
    std::vector<Ref<CountingLoads>> roots;
    std::vector<Ref<UIViewController>> navs;
    for (int i = 0; i < 3; ++i) {
        roots.push_back(New<CountingLoads>());
        navs.push_back(New<UINavigationController>(roots.back()));
    }
    auto tabs = New<UITabBarController>();
    tabs->setViewControllers(navs);
    EXPECT_EQ(roots[0]->loads, 0);  // nothing is shown yet
    auto window = showInWindow(tabs);
    EXPECT_EQ(roots[0]->loads, 1);
    EXPECT_FALSE(roots[1]->isViewLoaded());
    EXPECT_FALSE(roots[2]->isViewLoaded());

    // Going back and forth must reuse the loaded views. Tab 1 is passed over each time and so must
    // stay unloaded.
    tabs->setSelectedIndex(2);
    tabs->setSelectedIndex(0);
    tabs->setSelectedIndex(2);
    EXPECT_EQ(roots[0]->loads, 1);
    EXPECT_EQ(roots[2]->loads, 1);
    EXPECT_FALSE(roots[1]->isViewLoaded());
}

TEST(TabBarControllerTest, DelegateMayVetoATap) {
    // Logs the two selection callbacks in order; `allow` is the answer to the question whether a
    // tap may select.
    struct Delegate : UITabBarControllerDelegate {
        bool allow = true;
        std::vector<std::string> calls;
        bool tabBarControllerShouldSelectViewController(UITabBarController&, UIViewController& c) override {
            // The controller passed in is the tab's navigation controller, so the title comes from
            // its top screen. The cast isn't checked: this delegate fits only tabs that hold a
            // navigation controller.
            calls.push_back("should " + as<UINavigationController>(c.selfRef<UIViewController>())->topViewController()->title());
            return allow;
        }
        void tabBarControllerDidSelectViewController(UITabBarController&, UIViewController&) override {
            calls.push_back("did");
        }
    };
    Tabs t({"资讯", "视频"});
    auto delegate = std::make_shared<Delegate>();
    t.tabs->setDelegate(delegate);
    UITestDriver driver;

    delegate->allow = false;
    // The press itself succeeds even when the delegate refuses; the refusal shows in the unchanged
    // index and the missing "did".
    EXPECT_TRUE(driver.pressTab(1));
    EXPECT_EQ(t.tabs->selectedIndex(), 0u);
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"should 视频"});

    delegate->allow = true;
    EXPECT_TRUE(driver.pressTab("视频"));
    EXPECT_EQ(t.tabs->selectedIndex(), 1u);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"should 视频", "should 视频", "did"}));

    delegate->calls.clear();
    t.tabs->setSelectedIndex(0);
    EXPECT_TRUE(delegate->calls.empty()) << "selection in code asks nobody";
}

TEST(TabBarControllerTest, TappingTheSelectedTabPopsItsNavigationToTheRoot) {
    Tabs t({"资讯", "视频"});
    // Pushed without animation, so the stack holds two screens before the tap. Tab 0 is already
    // selected, and tapping it again must leave just the root.
    t.navs[0]->pushViewController(New<UIViewController>(), false);
    UITestDriver driver;
    driver.pressTab(0);
    EXPECT_EQ(t.navs[0]->viewControllers().size(), 1u);
}

TEST(TabBarControllerTest, BadgesShowOnTheTabAndGoAway) {
    Tabs t({"资讯", "我"});
    UITestDriver driver;
    auto item = t.roots[1]->tabBarItem();
    item->setBadgeValue("99+");
    auto badge = driver.findByText("99+");
    ASSERT_TRUE(badge);
    // The badge must hang on the second tab's own button, not merely appear somewhere on the bar.
    EXPECT_EQ(badge->superview(), t.tabs->tabBar()->buttons()[1]);
    item->setBadgeValue("5");
    EXPECT_FALSE(driver.findByText("99+"));
    EXPECT_TRUE(driver.findByText("5"));
    // An empty optional takes the badge away: the label stays on the button but is hidden.
    item->setBadgeValue(std::nullopt);
    EXPECT_FALSE(driver.findByText("5"));
    EXPECT_TRUE(t.tabs->tabBar()->buttons()[1]->badgeLabel()->isHidden());
}

TEST(TabBarControllerTest, PushedScreensThatAskHideTheBarUntilPopped) {
    Tabs t({"资讯", "视频"});
    auto bar = t.tabs->tabBar();
    EXPECT_FALSE(bar->isHidden());
    // The window is 375 by 667 and the bar 49 high, which leaves 667 - 49 = 618 points for the
    // tab's view.
    EXPECT_EQ(t.navs[0]->view()->frame(), (CGRect{0, 0, 375, 618})) << "above the bar";
    EXPECT_EQ(bar->frame(), (CGRect{0, 618, 375, 49}));

    auto detail = New<UIViewController>();
    detail->setHidesBottomBarWhenPushed(true);
    t.navs[0]->pushViewController(detail, true);
    EXPECT_TRUE(bar->isHidden()) << "hidden as the push starts";
    EXPECT_EQ(t.navs[0]->view()->frame(), (CGRect{0, 0, 375, 667}));
    // This screen doesn't ask for a hidden bar itself; the one below it in the stack does, and
    // that is enough to keep the bar away.
    t.navs[0]->pushViewController(New<UIViewController>(), false);
    EXPECT_TRUE(bar->isHidden()) << "stays hidden above such a screen";

    t.navs[0]->popToRootViewControllerAnimated(true);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(t.navs[0]->view()->frame(), (CGRect{0, 0, 375, 618}));

    auto rootAsking = New<UIViewController>();
    // The flag counts for pushed screens. Here the asking controller is the bottom of its stack,
    // so selecting its tab must leave the bar visible.
    rootAsking->setHidesBottomBarWhenPushed(true);
    t.navs[1]->setViewControllers({rootAsking});
    t.tabs->setSelectedIndex(1);
    EXPECT_FALSE(bar->isHidden()) << "a root is not pushed";
}

TEST(TabBarControllerTest, ItemTitlesTakeStateColours) {
    auto& appearance = UITabBar::appearance();
    // Set before the tabs are built, so the bar has these colours from the start.
    appearance.itemTitleTextAttributes[UIControlStateSelected].foregroundColor = UIColor::blueColor();
    Tabs t({"资讯", "视频"});
    // Attributes set on the item itself apply to that one tab and state. Button 1 isn't selected,
    // so it shows this red, while button 0 is selected and takes the blue from the appearance.
    t.roots[1]->tabBarItem()->setTitleTextAttributes(NSTextAttributes{.foregroundColor = UIColor::redColor()},
                                                      UIControlStateNormal);
    auto buttons = t.tabs->tabBar()->buttons();
    EXPECT_TRUE(buttons[0]->titleLabel()->textColor()->isEqual(*UIColor::blueColor())) << "selected: appearance";
    EXPECT_TRUE(buttons[1]->titleLabel()->textColor()->isEqual(*UIColor::redColor())) << "normal: the item's own";
    EXPECT_EQ(buttons[1]->titleLabel()->text(), "视频");
}

TEST(TabBarControllerTest, ReplacingTheTabsKeepsTheSelectedOneWhenStillThere) {
    Tabs t({"a", "b", "c"});
    t.tabs->setSelectedIndex(2);
    auto kept = t.navs[2];
    // The selected controller moves from place 2 to place 0. The selection follows the controller
    // and not the number, since index 2 no longer exists among two tabs.
    t.tabs->setViewControllers({kept, t.navs[0]});
    EXPECT_EQ(t.tabs->selectedViewController(), kept);
    EXPECT_EQ(t.tabs->selectedIndex(), 0u);
    // A controller dropped from the list must also be detached from its parent.
    EXPECT_EQ(t.navs[1]->parentViewController(), nullptr);
    EXPECT_EQ(t.tabs->tabBar()->items().size(), 2u);
}

}  // namespace
