// A live host's home page against the fake community server: the host
// header and join-live item, subscribing ("50-1", code 1 counts as done),
// the live room, the activity page (signed view only for the maker's
// hosts), the notice change ("0-7"), the action bar on somebody else's page
// and the level-up popup of the Me tab.
#include "CommunityTestSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/editor/OVExperanceUtil.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "core/NSNotificationCenter.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "forum/OVInputBar.h"
#include "uikit/UITextView.h"
#include "core/RunLoop.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "userhome/home/OVTweetHomeCategoryCell.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "6_util/UIColor+HexString.h"
#include "support/ViewShots.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "userhome/host/OVTweetFavorGiftView.h"
#include "userhome/host/OVTweetHomeHostProfileView.h"
#include "userhome/host/OVUpAnimateView.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"

namespace {

// Looking expected texts up by key keeps the comparisons independent of the language whose strings
// are loaded.
std::string hostPageKey(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Builds a successful "0-3" reply for a host (type 2) who is not followed. The arguments are the
// fields the tests vary; an empty actUrl or room means the host has no activity page or no live
// room. A test that needs another type overwrites data.type in the returned value.
Value hostHomeReply(std::int64_t subStatus, const std::string& actUrl, const std::string& room) {
    Value data{{"nickname", "星河主播"}, {"type", 2},          {"followtype", 0},     {"fans", 10},
               {"exp", 50},             {"live_time", "每晚20:00"}, {"live_room", room}, {"watch_num", 12000},
               {"sub_status", subStatus}, {"act_url", actUrl}};
    // Rank 3 is the starting level that the popup test at the end raises to 4.
    data["lvinfo"] = Value{{"rank", 3}, {"rankName", "新兵"}, {"nextExp", 200}};
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

class HostHomePageTest : public communitytest::CommunityTest {
protected:
    // Window and navigation controller are replaced by each openHost call, so hudText() and nav
    // refer to the page opened last.
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    // Pairs of environment and original domain, filled by SetUp and written back by TearDown,
    // because the shared settings outlive a single test.
    std::vector<std::pair<int, std::string>> keptOfficial;

    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        auto& settings = DeploymentSettings::shared();
        // All four environments get the same domain, so the activity test does not depend on which
        // of them is active.
        for (int env : {0, 1, 2, 3}) {
            keptOfficial.emplace_back(env, settings.string(env, "kOfficialDomain"));
            settings.setString(env, "kOfficialDomain", "act.maker.test");
        }
    }
    void TearDown() override {
        for (const auto& [env, value] : keptOfficial) DeploymentSettings::shared().setString(env, "kOfficialDomain", value);
    }

    // Queues the "0-3" reply, shows the page as the root of a fresh window and waits until the
    // reply has become userHomeModel(). The reply has to be registered before the page appears,
    // and the wait lets tests read the model and the header straight after the call.
    Ref<OVTweetHomeVC> openHost(std::int64_t uid, Value reply, bool mainHome = false) {
        server.on("V2", "0-3", std::move(reply));
        auto page = std::dynamic_pointer_cast<OVTweetHomeVC>(OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid));
        // The Me tab page is a plain controller flagged as main home, and it replaces the one made
        // from uid. It is never told the uid, so callers pass the id they signed in with to keep
        // the test readable.
        if (mainHome) {
            page = New<OVTweetHomeVC>();
            page->setIsMainHome(true);
        }
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        nav = New<UINavigationController>(page);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        testenv::waitFor([&] { return page->userHomeModel() != nullptr; });
        return page;
    }
    // Gives an empty string while the window has no HUD, so it can be polled inside waitFor before
    // the message has appeared.
    std::string hudText() {
        auto hud = ProgressHUD::HUDForView(window);
        return hud ? hud->labelText() : std::string();
    }
    // The cast gives null when the page chose another kind of header, so the first test's ASSERT
    // on it also proves that type 2 selects the host header.
    Ref<OVTweetHomeHostProfileView> hostHeader(const Ref<OVTweetHomeVC>& page) {
        return std::dynamic_pointer_cast<OVTweetHomeHostProfileView>(page->profileView());
    }
};

TEST_F(HostHomePageTest, AHostPageHasTheHostHeaderJoinLiveItemAndActionBar) {
    signInCommunity(42);
    // The signed-in user is 42 and the page belongs to 88, which makes it somebody else's page.
    // That is what brings up the action bar and turns the records button into subscribe.
    auto page = openHost(88, hostHomeReply(0, "", "https://live.example.test/room/88"));
    auto header = hostHeader(page);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->hostInfo()->text(), "每晚20:00");
    EXPECT_EQ(page->title(), "");
    auto right = page->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(right);
    EXPECT_EQ(right->customView(), page->liveView());
    // Somebody else's page: the bar sits at the bottom, not followed yet.
    EXPECT_EQ(page->favorGiftView()->superview(), page->view());
    // sub_status 0 in the reply selects the subscribe caption; 1 would select unsubscribe.
    EXPECT_EQ(header->gainsBtn()->titleForState(UIControlStateNormal), hostPageKey("clicksubscribe"));
}

TEST_F(HostHomePageTest, TheStripIsClearWithPatternedLinesOnlyOnAHostsHeader) {
    signInCommunity(42);
    struct Case {
        std::int64_t type;
        bool host;
    };
    // Both rounds use the same reply except for the type, so a difference in the strip can only
    // come from the page being a host's or not.
    for (const auto& c : {Case{2, true}, Case{0, false}}) {
        Value reply = hostHomeReply(0, "", "");
        reply["data"]["type"] = c.type;
        auto page = openHost(88, reply);
        auto strip = page->categorycCell();
        // The strip has to be a child of the header; a clear background would otherwise not let
        // the header's picture through.
        ASSERT_EQ(strip->superview(), page->profileView());
        auto line = strip->viewWithTag(OVTweetHomeCategoryCell::kSeparatorTag);
        ASSERT_TRUE(line && line->backgroundColor());
        auto background = strip->backgroundColor();
        ASSERT_TRUE(background);
        if (c.host) {
            EXPECT_EQ(background->alpha(), 0) << "the host header shows through";
            ASSERT_TRUE(line->backgroundColor()->patternImage()) << "host lines carry the host_row_line pattern";
            EXPECT_GT(line->backgroundColor()->patternImage()->size().height, 0);
            EXPECT_FALSE(writeViewShot(window, "host-home-strip").empty());
        } else {
            EXPECT_TRUE(background->isEqual(*UIColor_HexString::colorWithHexString("0x2c3f60", 0.7f)));
            EXPECT_FALSE(line->backgroundColor()->patternImage());
            EXPECT_TRUE(line->backgroundColor()->isEqual(*UIColor_HexString::colorWithHexString("0x4467c4")));
        }
    }
}

TEST_F(HostHomePageTest, SubscribeRepliesOfZeroOrOneCountAndAreAnnounced) {
    signInCommunity(42);
    auto page = openHost(88, hostHomeReply(0, "", "https://live.example.test/room/88"));
    std::vector<Value> announced;
    // The observer writes to a local vector by reference, so it has to be removed before the test
    // body ends. The last line does that.
    NSNotificationCenter::defaultCenter().addObserver(this, "OVNotificationHostSubStatuChanged",
                                                      [&](const NSNotification& note) { announced.push_back(note.userInfo()); });
    // Code 1 instead of the usual 0: the page must treat it as a completed subscription, not as a
    // refusal.
    server.on("V2", "50-1", Value{{"code", 1}, {"msg", ""}});
    hostHeader(page)->gainsBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Waits for the notification rather than for the request. The checks below run without another
    // wait, so the model and the button must already be up to date by the time it has been
    // delivered.
    ASSERT_TRUE(testenv::waitFor([&] { return !announced.empty(); }));
    const auto request = server.last("V2", "50-1");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params.value("auid", Value()), Value(88));
    // type is the wanted state: 1 subscribes, and the second tap further down sends 0 to
    // unsubscribe.
    EXPECT_EQ(request->params.value("type", Value()), Value(1));
    EXPECT_EQ(page->userHomeModel()->sub_status, 1);
    // The payload key is "sub_statu", one letter shorter than the model's sub_status; observers
    // have to read it under that spelling.
    EXPECT_EQ(announced.front(), (Value{{"hostid", 88}, {"sub_statu", 1}}));
    EXPECT_EQ(hostHeader(page)->gainsBtn()->titleForState(UIControlStateNormal), hostPageKey("unsubscribe"));

    // Now subscribed: the next tap unsubscribes; a refusal says so and changes nothing.
    server.on("V2", "50-1", Value{{"code", 7}, {"msg", "稍后再试"}});
    hostHeader(page)->gainsBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The message is put together from the attempted action and "fail"; the reply's own msg is not
    // shown here, unlike the notice change.
    ASSERT_TRUE(testenv::waitFor([&] { return hudText() == hostPageKey("unsubscribe") + hostPageKey("fail"); }));
    EXPECT_EQ(server.last("V2", "50-1")->params.value("type", Value()), Value(0));
    EXPECT_EQ(page->userHomeModel()->sub_status, 1);
    // Still only the announcement from the first tap, as a refused change must not be posted to
    // other pages.
    EXPECT_EQ(announced.size(), 1u);
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(HostHomePageTest, LiveRoomOpensFromTheItemAndTheLiveRowOnlyWithAnAddress) {
    signInCommunity(42);
    auto page = openHost(88, hostHomeReply(0, "", "https://live.example.test/room/88"));
    // This is the path of the navigation bar's item; the header's row is tried separately below
    // because it reaches the page through the header's delegate.
    page->jumpToHostRoom();
    auto room = std::dynamic_pointer_cast<OVHostHtmlVC>(nav->topViewController());
    ASSERT_TRUE(room);
    EXPECT_EQ(room->urlStr(), "https://live.example.test/room/88");
    // Popping without animation puts the home page back on top at once, so the next push is judged
    // from a known stack.
    nav->popViewControllerAnimated(false);

    hostHeader(page)->jumpToHostRoom();
    EXPECT_TRUE(std::dynamic_pointer_cast<OVHostHtmlVC>(nav->topViewController()));
    nav->popViewControllerAnimated(false);

    // Clearing the field on the loaded model is enough: the page looks at the address when the tap
    // comes, not when it was built.
    page->userHomeModel()->live_room.clear();
    page->jumpToHostRoom();
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(HostHomePageTest, ActivityPageIsSignedOnlyOnTheMakersHost) {
    signInCommunity(42);
    struct Case {
        const char* url;
        bool signedView;
    };
    // The third address has the maker's domain only in its path. A plain search for
    // "act.maker.test" in the whole text would take it for the maker's; only comparing the host
    // part gives the unsigned view.
    for (const Case& c : {Case{"https://act.maker.test/act/9", true}, Case{"https://elsewhere.example.test/act/9", false},
                          Case{"https://elsewhere.example.test/act.maker.test/9", false}}) {
        // Each case gets its own page and navigation stack, so the top controller below cannot be
        // left over from the previous case.
        auto page = openHost(88, hostHomeReply(0, c.url, ""));
        hostHeader(page)->activityButtonClick();
        auto top = nav->topViewController();
        if (c.signedView) {
            auto signedPage = std::dynamic_pointer_cast<OVPersonalCenterViewController>(top);
            ASSERT_TRUE(signedPage) << c.url;
            EXPECT_EQ(signedPage->htmlStr(), c.url);
        } else {
            auto plain = std::dynamic_pointer_cast<OVHostHtmlVC>(top);
            ASSERT_TRUE(plain) << c.url;
            EXPECT_EQ(plain->urlStr(), c.url);
        }
    }
    // Without an activity address the tap pushes nothing and the home page stays on top.
    auto page = openHost(88, hostHomeReply(0, "", ""));
    hostHeader(page)->activityButtonClick();
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(HostHomePageTest, NoticeChangeUpdatesTheRowOrShowsTheRefusal) {
    signInCommunity(42);
    auto page = openHost(42, hostHomeReply(0, "", "https://live.example.test/room/42"), true);
    ASSERT_TRUE(page->isMineHome());
    // An empty notice is turned down on the device: the tip is there as soon as the call returns,
    // and the request count stays at zero.
    page->modifyHostAdvance("");
    EXPECT_EQ(hudText(), hostPageKey("Home_modifyNoticeTip"));
    EXPECT_EQ(server.count("V2", "0-7"), 0u);

    server.on("V2", "0-7", Value{{"code", 4}, {"msg", "内容不合规"}});
    page->modifyHostAdvance("今晚九点");
    // When a refusal carries a msg, that text is shown as it came. The next test covers an empty
    // msg, which falls back to a localised text.
    ASSERT_TRUE(testenv::waitFor([&] { return hudText() == "内容不合规"; }));
    EXPECT_EQ(page->userHomeModel()->live_time, "每晚20:00");

    server.on("V2", "0-7", Value{{"code", 0}, {"msg", ""}});
    page->modifyHostAdvance("今晚九点");
    // The model changes only once the server has agreed; after the refusal above it still held the
    // old notice.
    ASSERT_TRUE(testenv::waitFor([&] { return page->userHomeModel()->live_time == "今晚九点"; }));
    const auto request = server.last("V2", "0-7");
    // The request sends the current room address along with the notice, although only the notice
    // was edited.
    EXPECT_EQ(request->params.value("url", Value()), Value("https://live.example.test/room/42"));
    EXPECT_EQ(request->params.value("notice", Value()), Value("今晚九点"));
    EXPECT_EQ(hostHeader(page)->hostInfo()->text(), "今晚九点");
    // One's own page: no action bar, and the live row opens no room.
    EXPECT_FALSE(page->favorGiftView()->superview());
    hostHeader(page)->jumpToHostRoom();
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(HostHomePageTest, TheOwnLiveRowOpensTheNoticeBarWhichSendsTheTrimmedText) {
    signInCommunity(42);
    auto page = openHost(42, hostHomeReply(0, "", "https://live.example.test/room/42"), true);
    auto bar = page->inputBar();
    // At rest just below the visible area, text only.
    EXPECT_EQ(bar->superview(), page->view());
    // The bar's top edge lies exactly on the view's bottom edge, so it is attached to the page but
    // out of sight until it gets the focus.
    EXPECT_EQ(bar->frame().origin.y, page->view()->bounds().height());
    EXPECT_FALSE(bar->keyboardTypeButton());
    EXPECT_EQ(bar->placeHolderLabel()->text(), hostPageKey("TV_host_live_notice"));

    // On the host's own page the same row that opens the room for visitors focuses the notice bar
    // instead.
    hostHeader(page)->jumpToHostRoom();
    EXPECT_EQ(nav->topViewController(), page) << "the host edits the notice instead";
    EXPECT_TRUE(bar->textView()->isFirstResponder());

    // Only white space: nothing to send.
    bar->setText(" \n ");
    // Trimming leaves " \n " empty, so it ends in the same tip as an empty notice and no request
    // is made.
    bar->sendClicked();
    EXPECT_EQ(hudText(), hostPageKey("Home_modifyNoticeTip"));
    EXPECT_EQ(server.count("V2", "0-7"), 0u);

    // A refusal gives the text back and the focus with it.
    server.on("V2", "0-7", Value{{"code", 4}, {"msg", ""}});
    // Two leading spaces and the final line break are cut while the space in the middle stays, so
    // the request carries "今晚九点 开播".
    bar->setText("  今晚九点 开播\n");
    bar->sendClicked();
    ASSERT_TRUE(testenv::waitFor([&] { return hudText() == hostPageKey("Home_modifyNoticeFail"); }));
    EXPECT_EQ(server.last("V2", "0-7")->params.value("notice", Value()), Value("今晚九点 开播"));
    // Gives the main loop a moment after the HUD appears, so that work the page has put off is
    // done before the bar is inspected.
    RunLoop::main().advance(0.1);
    EXPECT_EQ(bar->text(), "今晚九点 开播");
    EXPECT_TRUE(bar->textView()->isFirstResponder());
    EXPECT_EQ(page->userHomeModel()->live_time, "每晚20:00");

    server.on("V2", "0-7", Value{{"code", 0}, {"msg", ""}});
    // Sends again without typing: what the refusal put back is a complete notice that can go out
    // as it is.
    bar->sendClicked();
    ASSERT_TRUE(testenv::waitFor([&] { return page->userHomeModel()->live_time == "今晚九点 开播"; }));
    EXPECT_EQ(hostHeader(page)->hostInfo()->text(), "今晚九点 开播");
    // After a success the bar stays empty, as there is nothing left to retry.
    EXPECT_EQ(bar->text(), "");

    // The navigation bar's item still opens the room.
    page->jumpToHostRoom();
    EXPECT_TRUE(std::dynamic_pointer_cast<OVHostHtmlVC>(nav->topViewController()));
}

TEST_F(HostHomePageTest, AnUnreachableNetworkPutsTheNoticeBackLater) {
    signInCommunity(42);
    auto page = openHost(42, hostHomeReply(0, "", "https://live.example.test/room/42"), true);
    // The status is forced only around the send and reset straight afterwards; sendClicked must
    // therefore read it, and show the HUD, before it returns.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    page->inputBar()->setText("明早十点");
    page->inputBar()->sendClicked();
    Reachability::shared()->resetForTesting();
    EXPECT_EQ(hudText(), hostPageKey("netNotWork"));
    // The bar is first emptied by the send and gets its text back on a delay. Checking both before
    // and after advancing 0.6 seconds pins down that order.
    EXPECT_EQ(page->inputBar()->text(), "");
    RunLoop::main().advance(0.6);
    EXPECT_EQ(page->inputBar()->text(), "明早十点");
    EXPECT_EQ(server.count("V2", "0-7"), 0u);
}

TEST_F(HostHomePageTest, ActionBarFollowsThroughThePage) {
    signInCommunity(42);
    auto page = openHost(88, hostHomeReply(0, "", ""));
    server.on("V2", "1-1", Value{{"code", 0}, {"msg", ""}});
    // The bar only reports the tap; the page sends "1-1" for its own uid and moves followtype from
    // 0 to 1 when the reply arrives.
    page->favorGiftView()->starButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(testenv::waitFor([&] { return page->userHomeModel()->followtype == 1; }));
    EXPECT_EQ(server.last("V2", "1-1")->params.value("uid", Value()), Value(88));
}

// Counts the visible windows one level above the status bar, the level at which the popup is
// expected. Callers compare with a count taken beforehand, so windows that were already there do
// not matter.
std::size_t levelUpWindows() {
    std::size_t count = 0;
    for (const auto& w : UIApplication::sharedApplication()->windows()) {
        if (!w->isHidden() && w->windowLevel() == UIWindowLevelStatusBar + 1) ++count;
    }
    return count;
}

TEST_F(HostHomePageTest, ALevelRiseOnTheMeTabPlaysThePopupUnlessTheUserIsATeam) {
    for (const bool team : {false, true}) {
        signInCommunity(42);
        // Has to be set before the page opens and the rank changes, since this flag alone
        // separates the two rounds.
        OVPostApiData::sharedInstance()->userInfo()->isMainGroup = team ? 1 : 0;
        auto page = openHost(42, hostHomeReply(0, "", ""), true);
        ASSERT_TRUE(page->expBaseModel());
        const std::size_t before = levelUpWindows();
        auto risen = New<OVPostExpBaseModel>();
        risen->rank = 4;
        risen->currentExperience = 10;
        risen->nextExp = 300;
        // Save first, then post: the notification carries no data, so the page has to fetch the
        // new rank from the shared store. Posting earlier would let it find the old one.
        OVExperanceUtil::sharedInstance()->saveNewExperanceRank(risen);
        NSNotificationCenter::defaultCenter().post("MessageTypeOfNewExperence");
        // A team's page takes over rank 4 as well; being a team holds back only the popup.
        EXPECT_EQ(page->expBaseModel()->rank, 4);
        // Checked without running the loop, so the popup's window must be up by the time the post
        // returns.
        EXPECT_EQ(levelUpWindows(), before + (team ? 0u : 1u)) << team;
        // Runs just past the animation's length, after which the popup has to have removed or
        // hidden its window by itself.
        RunLoop::main().advance(OVUpAnimateView::kAnimationDuration + 0.1);
        EXPECT_EQ(levelUpWindows(), before);
    }
}

}  // namespace
