// The base screen: view set-up, the first-appearance hook, analytics pages,
// the tip label, the top controller and the analytics event family.
#include <gtest/gtest.h>

#include "BaseUiTestSupport.h"
#include "base/OVBaseViewController.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITabBarController.h"

namespace {

using Kind = AnalyticsClient::CallKind;

// Counts its first-appearance hook and what it saw then.
class HeroScreen : public OVBaseViewController {
public:
    int onceCount = 0;
    bool onceAnimated = false;
    bool flagSetBeforeHook = false;
    void viewWillAppearOnce(bool animated) override {
        // Counting the calls, rather than setting a flag, lets the tests tell a single run of the
        // hook from a repeated one.
        ++onceCount;
        onceAnimated = animated;
        // Sampled inside the hook, because after the appearance the flag reads true whichever
        // order the base class used. The rule checked is that the screen already counts as having
        // appeared when its hook runs.
        flagSetBeforeHook = hasFirstAppeared();
    }
};

class TitledInViewDidLoad : public OVBaseViewController {
public:
    void viewDidLoad() override {
        // The base set-up runs first and the title is set last. That is still early enough for the
        // page name, which is taken from the title at the first appearance, after the view has
        // loaded.
        OVBaseViewController::viewDidLoad();
        setTitle("英雄详情");
    }
};

// Filters the recorded calls down to page begins and ends and keeps their order, so logged events
// do not disturb a comparison of whole sequences.
std::vector<std::pair<Kind, std::string>> pageCalls() {
    std::vector<std::pair<Kind, std::string>> calls;
    for (const auto& call : AnalyticsClient::shared()->calls())
        if (call.kind == Kind::BeginPage || call.kind == Kind::EndPage) calls.emplace_back(call.kind, call.name);
    return calls;
}

// The screen is never put in a window here. Whatever is checked must therefore come from loading
// the view and not from an appearance.
TEST(BaseViewControllerTest, ViewDidLoadLaysOutBetweenBarsWithAnUntitledBackButtonAndAHiddenTip) {
    auto screen = New<OVBaseViewController>();
    // Turned off before the view loads, so that the value read below can only be true if
    // viewDidLoad set it.
    screen->setAutomaticallyAdjustsScrollViewInsets(false);
    screen->loadViewIfNeeded();

    EXPECT_EQ(screen->edgesForExtendedLayout(), UIRectEdgeNone);
    EXPECT_TRUE(screen->automaticallyAdjustsScrollViewInsets()) << "turned on again after a subclass turned it off";
    auto back = screen->navigationItem()->backBarButtonItem();
    ASSERT_TRUE(back);
    // The title is one space, not an empty string, and the item carries no action of its own.
    EXPECT_EQ(back->title(), " ");
    EXPECT_EQ(back->style(), UIBarButtonItemStyle::Plain);
    EXPECT_FALSE(back->hasAction());

    auto tip = screen->defaultDescLabel();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->superview(), screen->view());
    EXPECT_TRUE(tip->isHidden());
    // Zero means no limit on the number of lines, which is what lets a long tip wrap.
    EXPECT_EQ(tip->numberOfLines(), 0);
    EXPECT_EQ(tip->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(tip->font()->pointSize(), 16);
    // 0x66 is 102, so each channel is 102 / 255 = 0.4, an opaque grey. The colours are compared by
    // value, since the label holds a different object.
    EXPECT_TRUE(tip->textColor()->isEqual(*UIColor::colorWithRed(0x66 / 255.0, 0x66 / 255.0, 0x66 / 255.0, 1)));
}

TEST(BaseViewControllerTest, FirstAppearanceHookRunsOnceAcrossPushPopAndViewReload) {
    auto first = New<HeroScreen>();
    first->setTitle("英雄");
    auto navigation = New<UINavigationController>(first);
    // Showing the navigation controller also makes its top screen appear, without advancing the
    // clock, so the hook has run by the next line.
    auto window = showInWindow(navigation);
    EXPECT_EQ(first->onceCount, 1);
    EXPECT_TRUE(first->flagSetBeforeHook);
    EXPECT_FALSE(first->onceAnimated) << "a window's root appears without animation";

    auto second = New<HeroScreen>();
    navigation->pushViewController(second, true);
    // An animated push ends on the virtual clock. The transition has to be over before the pop, or
    // the pop would meet one still in progress.
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_EQ(second->onceCount, 1);
    EXPECT_TRUE(second->onceAnimated);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(first->onceCount, 1) << "uncovering does not run the hook again";

    // Clearing the view forces a fresh load when it is next needed. Swapping the window's root
    // away and back then gives the screen another appearance with that new view, and the count
    // must stay at 1.
    first->setView(nullptr);
    window->setRootViewController(New<OVBaseViewController>());
    window->setRootViewController(navigation);
    EXPECT_EQ(first->onceCount, 1) << "nor does reloading the view";
    EXPECT_TRUE(first->hasFirstAppeared());
}

// Each push or pop ends the page of the screen being left and begins that of the screen being
// shown. The detail screen has no title and so goes by its class name. It gets one pair when
// covered by the next push and a second when popped after being uncovered.
TEST(BaseViewControllerTest, PushedCoveredUncoveredAndPoppedScreenHasTwoPagePairs) {
    auto home = New<OVBaseViewController>();
    home->setTitle("首页");
    auto navigation = New<UINavigationController>(home);
    auto window = showInWindow(navigation);
    auto detail = New<HeroScreen>();
    auto cover = New<OVBaseViewController>();
    cover->setTitle("覆盖");
    // None of the steps is animated, so the calls can be read at the end without advancing the
    // clock.
    navigation->pushViewController(detail, false);
    navigation->pushViewController(cover, false);
    navigation->popViewControllerAnimated(false);
    navigation->popViewControllerAnimated(false);

    // The end of one page comes before the beginning of the next, so two pages are never open
    // together. The last entry has no matching end because the home screen is still showing.
    const std::vector<std::pair<Kind, std::string>> expected{
        {Kind::BeginPage, "首页"},      {Kind::EndPage, "首页"},   {Kind::BeginPage, "HeroScreen"},
        {Kind::EndPage, "HeroScreen"}, {Kind::BeginPage, "覆盖"}, {Kind::EndPage, "覆盖"},
        {Kind::BeginPage, "HeroScreen"}, {Kind::EndPage, "HeroScreen"}, {Kind::BeginPage, "首页"},
    };
    EXPECT_EQ(pageCalls(), expected);
    EXPECT_EQ(detail->onceCount, 1);
    // The home page was begun twice and ended once, 2 - 1 = 1, so it alone is open. Pages whose
    // begins and ends balance do not stay in the map with a zero.
    EXPECT_EQ(AnalyticsClient::shared()->openPages(), (std::map<std::string, int>{{"首页", 1}}));
}

// Covers the three sources of a page name: the class name when there is no title, a title set as
// late as viewDidLoad, and a name set explicitly, which wins over the title.
TEST(BaseViewControllerTest, PageNameComesFromTheTitleAtFirstAppearanceAndIsKept) {
    auto titledLate = New<HeroScreen>();
    auto window = showInWindow(titledLate);
    // The window is already showing the screen, so its page name has been chosen by now.
    titledLate->setTitle("后来的标题");
    EXPECT_EQ(titledLate->pageFlowNodeName(), "HeroScreen") << "a later title does not rename the page";

    auto titledInLoad = New<TitledInViewDidLoad>();
    window->setRootViewController(titledInLoad);
    EXPECT_EQ(titledInLoad->pageFlowNodeName(), "英雄详情");

    auto named = New<OVBaseViewController>();
    named->setTitle("标题");
    named->setPageFlowNodeName("自定义页面");
    window->setRootViewController(named);
    // Only the last call is looked at, since the two screens shown earlier in the same window have
    // recorded pages too.
    EXPECT_EQ(pageCalls().back(), std::make_pair(Kind::BeginPage, std::string("自定义页面")));
}

TEST(BaseViewControllerTest, TipWrapsWithinTheSideMarginsAndComesToTheFront) {
    auto screen = New<OVBaseViewController>();
    auto window = showInWindow(screen);
    auto root = screen->view();
    auto other = New<UIView>(root->bounds());
    // Added after the view has loaded, so this view lies above the tip until showTip moves the tip
    // to the front.
    root->addSubview(other);

    // The text has no space to break at, so the tip must also wrap inside a word.
    const std::string longText(40, 'W');
    screen->showTip(longText);
    // The frame below is read only after a layout pass has placed the tip for its new text.
    window->layoutIfNeeded();
    auto tip = screen->defaultDescLabel();
    EXPECT_FALSE(tip->isHidden());
    EXPECT_EQ(root->subviews().back(), tip);
    const CGRect frame = tip->frame();
    EXPECT_EQ(frame.origin.x, 20);
    // The margin is 20 on each side: a root view 320 wide, for example, would leave 320 - 40 =
    // 280.
    EXPECT_EQ(frame.size.width, root->bounds().size.width - 40);
    EXPECT_GT(frame.size.height, TextMetrics::lineHeight(16)) << "a long text takes several lines";
    // The tip is centred vertically. The half point of tolerance leaves room for rounding of the
    // origin or height.
    EXPECT_NEAR(frame.origin.y + frame.size.height / 2, root->bounds().size.height / 2, 0.5);

    screen->hideTip();
    EXPECT_TRUE(tip->isHidden());
    // Hiding also sends the tip to the back, where the first subview is the lowest one, so it does
    // not stay above the content.
    EXPECT_EQ(root->subviews().front(), tip);
    EXPECT_EQ(tip->text(), longText) << "the text stays";
    // The other view is put on top once more, so the second showTip has to raise the tip again and
    // not only unhide it.
    root->bringSubviewToFront(other);
    screen->showTip("新的提示");
    EXPECT_EQ(root->subviews().back(), tip);
    EXPECT_EQ(tip->text(), "新的提示");
}

// A controller loads its view on first access, so a tip method that simply asked for the view
// would load it too early. The final check would catch that.
TEST(BaseViewControllerTest, TipOperationsBeforeTheViewLoadsDoNothing) {
    auto screen = New<OVBaseViewController>();
    screen->showTip("无视图");
    screen->hideTip();
    EXPECT_FALSE(screen->isViewLoaded());
}

// ---- presentingVC ----

TEST(PresentingVCTest, IsTheRootOfTheKeyWindow) {
    // A plain controller is enough, because the lookup is static and starts from the application's
    // windows, not from a base screen.
    auto root = New<UIViewController>();
    auto window = showInWindow(root);
    EXPECT_EQ(OVBaseViewController::presentingVC(), root);
}

// The alert window is shown last and becomes key, yet the lookup must land on the window with the
// normal level.
TEST(PresentingVCTest, SkipsAKeyWindowOfAnotherLevelForTheFirstNormalOne) {
    auto app = New<UIViewController>();
    auto appWindow = showInWindow(app);
    auto alertRoot = New<UIViewController>();
    auto alertWindow = showInWindow(alertRoot, UIWindowLevelAlert);
    // Guards the premise: had the alert window not become key, the check below would pass without
    // testing the skip.
    ASSERT_EQ(UIApplication::sharedApplication()->keyWindow(), alertWindow);
    EXPECT_EQ(OVBaseViewController::presentingVC(), app);
}

// With no normal window to move to, the lookup falls back to the key window instead of returning
// null.
TEST(PresentingVCTest, KeepsTheKeyWindowWhenNoWindowHasTheNormalLevel) {
    auto alertRoot = New<UIViewController>();
    auto alertWindow = showInWindow(alertRoot, UIWindowLevelAlert);
    EXPECT_EQ(OVBaseViewController::presentingVC(), alertRoot);
}

// Two presentations in a row show that the lookup repeats the step until a controller presents
// nothing: root, then first, then second.
TEST(PresentingVCTest, FollowsThePresentedChainToItsEnd) {
    auto root = New<UIViewController>();
    auto window = showInWindow(root);
    auto first = New<UIViewController>();
    auto second = New<UIViewController>();
    root->presentViewController(first, false);
    first->presentViewController(second, false);
    EXPECT_EQ(OVBaseViewController::presentingVC(), second);
}

TEST(PresentingVCTest, ResolvesTabsThenNavigationOnceEach) {
    auto top = New<UIViewController>();
    auto navigation = New<UINavigationController>(New<UIViewController>());
    // The top controller sits above a separate root, so returning the navigation controller's root
    // by mistake would fail.
    navigation->pushViewController(top, false);
    auto tabs = New<UITabBarController>();
    tabs->setViewControllers({New<UIViewController>(), navigation});
    // The navigation controller is in the second tab, so the lookup has to honour the selection
    // and not just take the first tab.
    tabs->setSelectedIndex(1);
    auto window = showInWindow(tabs);
    EXPECT_EQ(OVBaseViewController::presentingVC(), top);

    // A presented tab controller resolves the same way.
    auto presentedTop = New<UIViewController>();
    auto presentedTabs = New<UITabBarController>();
    presentedTabs->setViewControllers({New<UINavigationController>(presentedTop)});
    tabs->presentViewController(presentedTabs, false);
    // The presented chain is followed first. The tab and navigation steps then start from the
    // controller at its end, not from the window's root.
    EXPECT_EQ(OVBaseViewController::presentingVC(), presentedTop);
}

// One navigation step leads from the outer controller to its top, which is the inner navigation
// controller. The lookup stops there, so callers can receive a container instead of a content
// screen.
TEST(PresentingVCTest, DoesNotFollowNestingDeeperThanOneNavigationLevel) {
    auto inner = New<UINavigationController>(New<UIViewController>());
    auto outer = New<UINavigationController>(New<UIViewController>());
    outer->pushViewController(inner, false);
    auto window = showInWindow(outer);
    EXPECT_EQ(OVBaseViewController::presentingVC(), inner);
}

// Depends on the reset before every test, which leaves the application without the windows of
// earlier tests.
TEST(PresentingVCTest, IsNullWithoutWindows) { EXPECT_FALSE(OVBaseViewController::presentingVC()); }

// ---- analytics events ----

struct EventCase {
    // Describes the case and, once cleaned up, also becomes part of the test's name, so it must
    // differ between cases.
    const char* what;
    std::function<void()> call;
    // The complete list of ids in the order logged. An empty list states that the call must log
    // nothing.
    std::vector<std::string> ids;
};

class EventFamilyTest : public ::testing::TestWithParam<EventCase> {};

// Comparing the whole list catches extra events as well as missing ones. It works because the
// analytics client is reset before every test.
TEST_P(EventFamilyTest, LogsTheListedIds) {
    GetParam().call();
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), GetParam().ids);
}

using VC = OVBaseViewController;
// The menus treat unknown ids differently. For the game menu "001" logs hero_hero and then 001,
// while "009" logs only the raw id; the live and news menus log nothing for an id they do not
// know. Several calls also stay silent when given an empty name. The ids are compared letter for
// letter, so correcting a spelling in the code would fail here.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventFamilyTest,
    ::testing::Values(
        EventCase{"game menu known", [] { VC::eventGameMenuItem("001"); }, {"hero_hero", "001"}},
        EventCase{"game menu week", [] { VC::eventGameMenuItem("007"); }, {"hero_week", "007"}},
        EventCase{"game menu unknown", [] { VC::eventGameMenuItem("009"); }, {"009"}},
        EventCase{"live menu host", [] { VC::eventLiveMenuItem("007"); }, {"tv_host"}},
        EventCase{"live menu unknown", [] { VC::eventLiveMenuItem("009"); }, {}},
        EventCase{"news channel", [] { VC::eventInfoMenuItem("133600"); }, {"news_recommond"}},
        EventCase{"news video", [] { VC::eventInfoMenuItem("139078"); }, {"news_video"}},
        EventCase{"news unknown", [] { VC::eventInfoMenuItem("001"); }, {}},
        EventCase{"board named", [] { VC::eventPostBlock("星潮议事厅"); }, {"post_block"}},
        EventCase{"board unnamed", [] { VC::eventPostBlock(""); }, {}},
        EventCase{"host live unnamed", [] { VC::eventTapToHostLive(""); }, {}},
        EventCase{"host main unnamed", [] { VC::eventHostMain(""); }, {}},
        EventCase{"team unnamed", [] { VC::eventMatchTeamClick(""); }, {}},
        EventCase{"esport menu", [] { VC::eventEsportMenuItem("001"); }, {}},
        EventCase{"pass-through", [] { VC::eventShipin("video_42"); }, {"video_42"}},
        EventCase{"spelling kept", [] { VC::eventGameGains("玩家"); }, {"my_gamedetial"}},
        EventCase{"carousel spelling", [] { VC::eventInfoRecommandCarousel(); }, {"carousel_info_recommand_click"}},
        EventCase{"share detail", [] { VC::eventShareGainsDetail(); }, {"share_gains_detail"}},
        EventCase{"rank earning", [] { VC::eventEsportGuessRankEarning(); }, {"event_esport_guess_rank_earning"}},
        EventCase{"amateur state", [] { VC::eventEsportMatchNorMatchSate(); }, {"event_esport_match_whole_state"}},
        EventCase{"vip", [] { VC::eventActivityCenterHome(); }, {"me_vip"}}),
    [](const ::testing::TestParamInfo<EventCase>& info) {
        // GoogleTest accepts only ASCII letters, digits and underscores in these names, so "game
        // menu known" becomes game_menu_known.
        std::string name = info.param.what;
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Unlike the calls above that drop an empty name, eventName sends it as an attribute with an empty
// value. The second argument of event goes to the label instead and leaves the attributes empty.
TEST(EventAttributesTest, NamedEventsSendTheNameAttributeEvenWhenEmpty) {
    VC::eventHeroDetail("亚索");
    VC::eventName("custom", "");
    VC::event("labelled", "标签");
    const auto& calls = AnalyticsClient::shared()->calls();
    // Stops the test here if a call is missing, before the entries are indexed.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "hero_detail");
    EXPECT_EQ(calls[0].attributes, (std::map<std::string, std::string>{{"name", "亚索"}}));
    EXPECT_EQ(calls[1].attributes, (std::map<std::string, std::string>{{"name", ""}}));
    EXPECT_EQ(calls[2].label, "标签");
    EXPECT_TRUE(calls[2].attributes.empty());
}

// ---- registered user agent ----

TEST(GlobalUserAgentTest, RegistersAndRemovesBothKeysLeavingTheRestOfTheDomain) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Two bystanders, one registered default and one stored value, which removing the user agent
    // must leave alone.
    defaults->registerDefaults(Value{{"other", "kept"}});
    defaults->setString("stored", "value");
    auto screen = New<OVBaseViewController>();

    screen->setGlobalUserAgent();
    EXPECT_EQ(defaults->objectForKey("UserAgent"), "orvyn");
    EXPECT_EQ(defaults->objectForKey("User-Agent"), "orvyn");

    // Unregistering a key that was never registered must leave the other registered keys in place.
    screen->unregisterDefaultForKey("missing");
    EXPECT_EQ(defaults->objectForKey("UserAgent"), "orvyn");
    screen->remvoeGlobalUserAgent();
    EXPECT_TRUE(defaults->objectForKey("UserAgent").is_null());
    EXPECT_TRUE(defaults->objectForKey("User-Agent").is_null());
    EXPECT_EQ(defaults->objectForKey("other"), "kept");
    EXPECT_EQ(defaults->objectForKey("stored"), "value");
}

// Replacing swaps the whole set of registered defaults, so "old" disappears instead of being
// merged with "new". Stored values are kept apart from that set and survive.
TEST(GlobalUserAgentTest, ReplacingTheRegisteredDefaultsKeepsStoredValues) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->registerDefaults(Value{{"old", 1}});
    defaults->setInteger("stored", 7);
    New<OVBaseViewController>()->replaceRegisteredDefaults(Value{{"new", 2}});
    EXPECT_TRUE(defaults->objectForKey("old").is_null());
    EXPECT_EQ(defaults->objectForKey("new"), 2);
    EXPECT_EQ(defaults->integerForKey("stored"), 7);
}

}  // namespace
