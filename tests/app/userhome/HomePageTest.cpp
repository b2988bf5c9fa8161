// The home page against the fake community server: routing by kind of user
// (ordinary user, live host, team host), the home request's parameters, a
// refused reply, the Me tab before and after sign-in, and follow and
// unfollow with their failures.
#include "CommunityTestSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "community/OVPersonalInfosCache.h"
#include "community/model/OVBattleModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "core/NSNotificationCenter.h"
#include "network/Reachability.h"
#include "router/OVAppInnerJumpHelper.h"
#include "personal/qrcode/OVScanViewController.h"
#include "router/OVUnservedLinkViewController.h"
#include "session/OVAppConstant.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"
#include "social/clan/OVClanContainerViewController.h"
#include "social/clan/OVClanFollowCache.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "userhome/follow/OVTweetAttentionVC.h"
#include "userhome/follow/OVTweetFansVC.h"
#include "userhome/home/OVTweetHomeCategoryCell.h"
#include "userhome/home/OVTweetHomeUserProfileView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/level/OVLevelDescViewController.h"
#include "userhome/home/OVTweetSendView.h"
#include "widgets/OVPersonalNoLoginView.h"

namespace {

// Expected wording is looked up by key in the same string bundle, so the checks hold whichever
// language is loaded.
std::string homePageText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// The fixed numbers are what the tests read back: charm 15000 becomes "1.5" plus the ten-thousand
// unit, and rank 3 with nextExp 200 must reach the level screen. There is no areaid here; the test
// that needs one adds it to the finished reply.
Value homeData(std::int64_t type, std::int64_t followtype, std::int64_t fans) {
    return Value{{"nickname", "夜航者"}, {"avatar", ""},   {"type", type}, {"followtype", followtype},
                 {"follow", 12},        {"fans", fans}, {"charm", 15000}, {"exp", 50},
                 {"lvinfo", {{"rank", 3}, {"rankName", "新兵"}, {"nextExp", 200}}}};
}

// Wraps the data in a successful envelope, code 0 with an empty message. With only a type given,
// the user is in follow state 0 and has 5 fans.
Value homeReply(std::int64_t type, std::int64_t followtype = 0, std::int64_t fans = 5) {
    return Value{{"code", 0}, {"msg", ""}, {"data", homeData(type, followtype, fans)}};
}

// Signing in is left to each test, because one of them has to start signed out. Each test also
// sets its own "0-3" reply before it opens a page.
class HomePageTest : public communitytest::CommunityTest {
protected:
    // Held by the fixture so that the window and its controllers outlive show(). A later show()
    // replaces both, and hudText() and the navigation checks then follow the newest page.
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;

    // The host list lives in a shared instance, so uid 900 would still be routed as a team in
    // later tests if it were not emptied here.
    void TearDown() override { OVClanFollowCache::sharedInstance()->setClanHosterUids({}); }

    // Puts the screen at the root of a navigation controller in a visible window and lays it out,
    // which sets its loading going. The cast yields null when the screen is no home page, so a
    // caller unsure of the kind asserts on the result first.
    Ref<OVTweetHomeVC> show(const Ref<UIViewController>& root) {
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        nav = New<UINavigationController>(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<OVTweetHomeVC>(root);
    }
    Ref<OVTweetHomeVC> openHome(std::int64_t uid) {
        return show(OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid));
    }
    // The server's count runs over the whole test. To wait for a new request, read the count first
    // and pass that number plus one.
    void waitForRequests(const std::string& method, std::size_t n) {
        testenv::waitFor([&] { return server.count("V2", method) >= n; });
    }
    // Returns at once when a model is already there, so it suits a first load only. A reload has
    // to be awaited by another sign, such as a changed model pointer or the HUD text.
    void waitForModel(const Ref<OVTweetHomeVC>& page) {
        testenv::waitFor([&] { return page->userHomeModel() != nullptr; });
    }
    // Gives an empty string while no HUD is up, so it can be polled from a wait condition without
    // a null check.
    std::string hudText() {
        auto hud = ProgressHUD::HUDForView(window);
        return hud ? hud->labelText() : std::string();
    }
};


TEST_F(HomePageTest, RoutesByKindOfUser) {
    signInCommunity(42);
    // The list must be filled before the factory runs, since the factory decides between team page
    // and home page when it is called.
    OVClanFollowCache::sharedInstance()->setClanHosterUids({900});
    // A team's host account opens that team's home page, even from the chat.
    auto team = std::dynamic_pointer_cast<OVClanContainerViewController>(
        OVTweetHomeVC::getUserOrClanHomeVCWithUid(900, true));
    ASSERT_TRUE(team);
    EXPECT_EQ(team->teamModel()->uid, 900);

    // Anyone else: a home page whose kind is not known yet, and the request
    // leaves the kind out rather than sending 4294967295.
    server.on("V2", "0-3", homeReply(0));
    auto page = openHome(77);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->userType(), OVTweetHomeVC::kUserTypeUndetermined);
    waitForModel(page);
    const auto request = server.last("V2", "0-3");
    ASSERT_TRUE(request);
    // A missing uid would give the null default and fail the comparison. "type" is tested with
    // contains() instead, because here its absence is the expected result.
    EXPECT_EQ(request->params.value("uid", Value()), Value(77));
    EXPECT_FALSE(request->params.contains("type"));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVTweetHomeUserProfileView>(page->profileView()));
    EXPECT_EQ(page->title(), "夜航者");
    EXPECT_FALSE(page->isMineHome());
    // The say bar object exists on this page too, but it is not attached to any view. On the Me
    // tab the same check finds a superview.
    EXPECT_FALSE(page->sendView()->superview());
}

// Link parameters arrive as text, so "2" has to become the number 2 on its way into the request.
// The kind is known before loading here, and the request therefore carries it, unlike a page
// opened by uid alone.
TEST_F(HomePageTest, TheHostListOpensAHostPageThroughTheRouter) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(2));
    auto screen = OVAppInnerJumpHelper::screenFor({"OVTweetHomeVC", {{"uid", "88"}, {"userType", "2"}}, {}, {}});
    auto page = show(screen);
    ASSERT_TRUE(page);
    waitForModel(page);
    EXPECT_EQ(server.last("V2", "0-3")->params.value("type", Value()), Value(2));
    EXPECT_EQ(page->userHomeModel()->type, 2);
}

TEST_F(HomePageTest, ALinksUidAndTypeAreWholeNumbersOrNone) {
    // The samples cover trailing letters, no text, a number beyond 64 bits, a space on either
    // side, a plus sign, a decimal point and a hex prefix. A parser that stops at the first odd
    // character would read "88abc" as 88 and fail.
    const std::string texts[] = {"88abc", "", "99999999999999999999", " 88", "88 ", "+88", "88.0", "0x58"};
    for (const auto& text : texts) {
        auto home = std::dynamic_pointer_cast<OVTweetHomeVC>(
            OVAppInnerJumpHelper::screenFor({"OVTweetHomeVC", {{"uid", text}, {"userType", text}}, {}, {}}));
        ASSERT_TRUE(home) << text;
        // Uid 0 stands for no player. The text is quoted in the message so that the empty and the
        // space-padded samples can be told apart when one fails.
        EXPECT_EQ(home->uid(), 0) << "\"" << text << "\" is no player";
        EXPECT_EQ(home->userType(), 0) << "\"" << text << "\"";
    }
    // The counterpart with clean digits: without it, a parser that turned everything into 0 would
    // pass the loop above.
    auto home = std::dynamic_pointer_cast<OVTweetHomeVC>(
        OVAppInnerJumpHelper::screenFor({"OVTweetHomeVC", {{"uid", "88"}, {"userType", "2"}}, {}, {}}));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->uid(), 88);
    EXPECT_EQ(home->userType(), 2);
}

TEST_F(HomePageTest, MeTabShowsOwnPageWithTheSayBar) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(0));
    // No uid is given to the page. The 42 checked below can only come from the signed-in account.
    auto me = New<OVTweetHomeVC>();
    me->setIsMainHome(true);
    me->setUserType(0);
    show(me);
    waitForModel(me);
    EXPECT_EQ(me->uid(), 42);
    EXPECT_TRUE(me->isMineHome());
    EXPECT_EQ(server.last("V2", "0-3")->params.value("type", Value()), Value(0));
    EXPECT_EQ(me->title(), homePageText("Home_my_title"));
    EXPECT_TRUE(me->sendView()->superview());
    auto strip = me->categorycCell();
    // 15000 / 10000 = 1.5, followed by the localized unit. The 5 fans are below that size and
    // appear as the plain number.
    EXPECT_EQ(strip->numberLabelOfItem(OVTweetHomeCategoryCell::kCharmItemTag)->text(), "1.5" + homePageText("ten_thousand"));
    EXPECT_EQ(strip->numberLabelOfItem(OVTweetHomeCategoryCell::kFansItemTag)->text(), "5");
    EXPECT_EQ(me->expBaseModel()->rank, 3);
}

TEST_F(HomePageTest, MeTabSignedOutWaitsForTheSignIn) {
    server.on("V2", "0-3", homeReply(0));
    auto me = New<OVTweetHomeVC>();
    me->setIsMainHome(true);
    me->setUserType(0);
    show(me);
    ASSERT_TRUE(me->noLoginView());
    EXPECT_EQ(me->title(), homePageText("Home_my_title"));
    // Without a signed-in user there is no uid to ask for, so showing the page must not have sent
    // anything.
    EXPECT_EQ(server.count("V2", "0-3"), 0u);

    // The session is set up before the notification goes out, because the page is expected to take
    // its uid from it.
    signInCommunity(42);
    NSNotificationCenter::defaultCenter().post("messageTypeOfPostLoginSuccess");
    // The second post is deliberate: a page that built its layout for each notification would send
    // a second home request and break the count of 1 below.
    NSNotificationCenter::defaultCenter().post("messageTypeOfPostLoginSuccess");
    waitForModel(me);
    EXPECT_EQ(me->uid(), 42);
    EXPECT_FALSE(me->noLoginView());
    EXPECT_EQ(server.count("V2", "0-3"), 1u);  // the layout is built once
}

TEST_F(HomePageTest, RefusedReplyKeepsThePageAndShowsItsMessage) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(0));
    auto page = openHome(77);
    waitForModel(page);
    // Kept to compare identity later: after the refusal the page must still hold this very object,
    // not an equal one rebuilt from somewhere else.
    const auto shown = page->userHomeModel();
    server.on("V2", "0-3", Value{{"code", 10010}, {"msg", "用户不存在"}, {"data", nullptr}});
    page->loadUserHomeInfo();
    // The message on the HUD is the sign that the refusal has been handled. Checking the model
    // earlier could pass merely because the reply was still on its way.
    testenv::waitFor([&] { return hudText() == "用户不存在"; });
    EXPECT_EQ(page->userHomeModel(), shown);
    EXPECT_EQ(page->title(), "夜航者");
}

TEST_F(HomePageTest, FollowAndUnfollowFollowTheStateMachine) {
    signInCommunity(42);
    struct Case {
        std::int64_t before;
        const char* method;
        std::int64_t after;
        std::int64_t fansBefore, fansAfter;
    };
    // States 0 and 3 send "1-1", gain a fan and become 1 and 2. States 1 and 2 send "1-3", lose a
    // fan and become 0 and 3. The third row starts with 0 fans and must stay at 0 instead of
    // dropping to -1.
    const std::vector<Case> cases = {
        {0, "1-1", 1, 5, 6}, {1, "1-3", 0, 5, 4}, {2, "1-3", 3, 0, 0}, {3, "1-1", 2, 5, 6},
    };
    // These replies carry no data, so the new state and the fan count have to be worked out by the
    // page itself.
    server.on("V2", "1-1", Value{{"code", 0}, {"msg", ""}});
    server.on("V2", "1-3", Value{{"code", 0}, {"msg", ""}});
    for (const auto& c : cases) {
        server.on("V2", "0-3", homeReply(0, c.before, c.fansBefore));
        auto page = openHome(77);
        waitForModel(page);
        Value posted;
        // The handler writes into a variable that belongs to this round of the loop, so it is
        // removed again before the round ends. Left in place, a later post would write through a
        // dangling reference.
        NSNotificationCenter::defaultCenter().addObserver(
            this, "OVMessageTypeOfChangeFollowTypeSuccess",
            [&posted](const NSNotification& note) { posted = note.userInfo(); });
        // Each method is used by two of the four cases, so the count may already be above zero.
        // Only one more than this number proves that the current tap was sent.
        const std::size_t sent = server.count("V2", c.method);
        page->starUser();
        waitForRequests(c.method, sent + 1);
        // The server having seen the request does not mean the page has handled the reply. The
        // notification marks that point, and the model is read only after it.
        testenv::waitFor([&] { return !posted.is_null(); });
        NSNotificationCenter::defaultCenter().removeObserver(this);
        EXPECT_EQ(server.last("V2", c.method)->params.value("uid", Value()), Value(77));
        EXPECT_EQ(page->userHomeModel()->followtype, c.after) << c.before;
        EXPECT_EQ(page->userHomeModel()->fans, c.fansAfter) << c.before;
        // The uid is posted as text and the follow state as a number; observers of this
        // notification depend on both types.
        EXPECT_EQ(posted, (Value{{"userId", "77"}, {"followType", c.after}}));
        EXPECT_EQ(page->categorycCell()->numberLabelOfItem(OVTweetHomeCategoryCell::kFansItemTag)->text(),
                  std::to_string(c.fansAfter));
    }
}

TEST_F(HomePageTest, FollowRefusalShowsItsMessageAndChangesNothing) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(0, 0, 5));
    server.on("V2", "1-1", Value{{"code", 20001}, {"msg", "关注太频繁"}});
    auto page = openHome(77);
    waitForModel(page);
    bool posted = false;
    NSNotificationCenter::defaultCenter().addObserver(this, "OVMessageTypeOfChangeFollowTypeSuccess",
                                                      [&posted](const NSNotification&) { posted = true; });
    page->starUser();
    // Once the message is up the refusal has been dealt with, so a success notification still
    // unseen at this point was not sent by that reply.
    testenv::waitFor([&] { return hudText() == "关注太频繁"; });
    NSNotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_FALSE(posted);
    EXPECT_EQ(page->userHomeModel()->followtype, 0);
    EXPECT_EQ(page->userHomeModel()->fans, 5);
}

TEST_F(HomePageTest, TweetDeletedElsewhereLeavesOnlyOwnTimelines) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(0));
    auto tweet = [](std::int64_t id) {
        auto model = New<OVTweetUserDynamicModel>();
        model->id = id;
        return model;
    };
    auto me = New<OVTweetHomeVC>();
    me->setIsMainHome(true);
    show(me);
    waitForModel(me);
    // This page never enters a window, so its view is loaded by hand to bring it to life for the
    // notification.
    auto other = std::dynamic_pointer_cast<OVTweetHomeVC>(OVTweetHomeVC::getUserOrClanHomeVCWithUid(77));
    other->loadViewIfNeeded();
    // The lambda runs anew for each page, so the two pages share no entry objects and a removal on
    // one cannot touch the other.
    for (const auto& page : {me, other}) page->setDataArray({tweet(1), tweet(2), tweet(3)});
    // The detail page posts its own copy of the entry: matched by id.
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfDeleteSucc", tweet(2));
    // There is no waiting after the post, so the entry has to be gone by the time post() returns.
    // The size is asserted first because the next line indexes into the array.
    ASSERT_EQ(me->dataArray().size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<OVTweetUserDynamicModel>(me->dataArray()[1])->id, 3);
    EXPECT_EQ(other->dataArray().size(), 3u);
}

// The page asks only when the type is 0 and the areaid is 0. The second case changes just the type
// and the third just the areaid, so each condition is tested by itself.
TEST_F(HomePageTest, MeTabAsksForADefaultAreaOnceUnlessOneIsSet) {
    signInCommunity(42);
    struct Case {
        std::int64_t type, areaid;
        bool asks;
    };
    for (const auto& c : std::vector<Case>{{0, 0, true}, {1, 0, false}, {0, 3, false}}) {
        Value reply = homeReply(c.type);
        reply["data"]["areaid"] = c.areaid;
        server.on("V2", "0-3", reply);
        auto me = New<OVTweetHomeVC>();
        me->setIsMainHome(true);
        auto tabs = New<UITabBarController>();
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        tabs->setViewControllers({New<UINavigationController>(me)});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        waitForModel(me);
        EXPECT_EQ(me->presentedViewController() != nullptr, c.asks) << c.type << "/" << c.areaid;
        EXPECT_EQ(OVPersonalInfosCache::instance()->areaid(), c.areaid);
        if (!c.asks) continue;
        // Dismissed without animation so that nothing is presented any more when the reload
        // starts; otherwise the final check could not tell an old prompt from a new one.
        me->dismissViewControllerAnimated(false);
        ASSERT_FALSE(me->presentedViewController());
        const auto first = me->userHomeModel();
        me->loadUserHomeInfo();
        // The reply still says areaid 0, so only the page's own memory of having asked keeps it
        // quiet. The changed pointer shows that the reload has arrived.
        testenv::waitFor([&] { return me->userHomeModel() != first; });
        EXPECT_FALSE(me->presentedViewController());  // once per page
    }
}

TEST_F(HomePageTest, ScannedCodesFollowTheWebRules) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(0));
    auto me = New<OVTweetHomeVC>();
    me->setIsMainHome(true);
    show(me);
    waitForModel(me);
    auto scan = [&](const std::string& scanned) {
        // Each scan starts from the home page, so the controller on top afterwards belongs to this
        // scan and not to the one before.
        nav->popToRootViewControllerAnimated(false);
        me->codeRead();
        auto scanner = std::dynamic_pointer_cast<OVScanViewController>(nav->topViewController());
        // ASSERT macros need a function returning void and this lambda returns a controller, so
        // the failure is recorded here and a null result is returned below.
        EXPECT_TRUE(scanner);
        if (!scanner || !scanner->callBack) return Ref<UIViewController>();
        scanner->callBack(scanned);
        return nav->topViewController();
    };
    // A foreign host that merely names the maker's domain gets the plain page.
    auto foreign = scan("https://pages.example.test/" + kOfficialDomain() + "/offer");
    EXPECT_TRUE(std::dynamic_pointer_cast<OVHostHtmlVC>(foreign));
    // Checked as well as the plain type, so that a signed view which also counted as a plain page
    // would still be caught.
    EXPECT_FALSE(std::dynamic_pointer_cast<OVPersonalCenterViewController>(foreign));
    // The maker's own host gets the signed view.
    auto own = scan("https://" + kOfficialDomain() + "/activity");
    EXPECT_TRUE(std::dynamic_pointer_cast<OVPersonalCenterViewController>(own));
    // Text that is no address is shown as text, never as markup.
    auto plain = std::dynamic_pointer_cast<OVHostHtmlVC>(scan("<script>x()</script>"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->htmlStr(), OVHostHtmlVC::pageShowingText("<script>x()</script>"));
    // The comparison above uses the page's own helper and would still hold if that helper let
    // markup through. This check does not depend on it.
    EXPECT_EQ(plain->htmlStr().find("<script>"), std::string::npos);
}

TEST_F(HomePageTest, WithoutNetworkTheHomeRequestIsNotSent) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(0));
    auto page = openHome(77);
    waitForModel(page);
    // Set only after the first load, which needs the network. The status belongs to a shared
    // object, hence the reset at the end of the test.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    page->loadUserHomeInfo();
    // Read without waiting: the message has to be up when loadUserHomeInfo() returns. The count of
    // 1 below is the first load's request.
    EXPECT_EQ(hudText(), homePageText("netNotWork"));
    EXPECT_EQ(server.count("V2", "0-3"), 1u);
    EXPECT_TRUE(page->userHomeModel());
    Reachability::shared()->resetForTesting();
}

TEST_F(HomePageTest, HeaderAndStripOpenTheirScreens) {
    signInCommunity(42);
    server.on("V2", "0-3", homeReply(0));
    auto page = openHome(77);
    waitForModel(page);
    // The header's and strip's callbacks are called directly on the page, so what is tested is the
    // page's navigation and not the hit-testing of touches.
    page->tapLevelAtProfileView(*page->profileView());
    auto level = std::dynamic_pointer_cast<OVLevelDescViewController>(nav->topViewController());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->userHomeModel(), page->userHomeModel());
    ASSERT_TRUE(level->expModel());
    EXPECT_EQ(level->expModel()->rank, 3);
    EXPECT_EQ(level->expModel()->nextExp, 200);
    nav->popToRootViewControllerAnimated(false);
    // The follow and fans lists are built: the router gives the real screens.
    auto openedList = [&]() -> Ref<UIViewController> {
        // The top screen is taken before popping, and the Ref keeps it alive for the checks.
        // Popping at once lets the next callback start from the home page again.
        auto top = nav->topViewController();
        nav->popToRootViewControllerAnimated(false);
        return top;
    };
    page->didTapFollowForCategoryCell(*page->categorycCell());
    auto follows = std::dynamic_pointer_cast<OVTweetAttentionVC>(openedList());
    ASSERT_TRUE(follows);
    // The viewer is 42 and the page shows 77, so both lists carry the wording for somebody else's
    // page.
    EXPECT_EQ(follows->title(), homePageText("Home_otherStar"));
    EXPECT_EQ(follows->uid(), 77);
    page->didTapFansForCategoryCell(*page->categorycCell());
    auto fans = std::dynamic_pointer_cast<OVTweetFansVC>(openedList());
    ASSERT_TRUE(fans);
    EXPECT_EQ(fans->title(), homePageText("Home_otherFans"));
    EXPECT_EQ(fans->uid(), 77);
    EXPECT_TRUE(fans->hidesBottomBarWhenPushed());
}

}  // namespace
