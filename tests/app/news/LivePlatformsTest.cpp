// The live-platform client against fake platforms (the addresses, the MD5
// signature, the clock step and its failures), the two room pages, and the
// TV tab.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "foundation/Crypto.h"
#include "list/OVMoreFooter.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVDouYuTVListVC.h"
#include "news/OVDouyuDataModelRsp.h"
#include "news/OVLivePlayerController.h"
#include "news/OVPluApiClient.h"
#include "news/OVPluTVListViewController.h"
#include "news/OVPluTvListCell.h"
#include "news/OVPlutvDataRsp.h"
#include "news/OVTVContainerViewController.h"
#include "container/OVScrollContainerViewController.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIDevice.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "web/OVPlutvHtmlViewController.h"
#include "uikit/UIProgressView.h"
#include "network/http/NSURLRequest.h"
#include "widgets/OVPersonalNoneTweetView.h"

namespace {

// Holds the end of one client call. A success fills reply and a failure fills error; the other one
// stays null, and done tells a finished call from one still under way.
struct ClientOutcome {
    bool done = false;
    Ref<NSObject> reply;
    Ref<NSError> error;
};

// Turns a call with two callbacks into a plain return value. Both callbacks write to the local
// outcome by reference, so the wait has to stay before the return, while that object still exists.
template <typename Call>
ClientOutcome callClient(Call call) {
    ClientOutcome out;
    call([&out](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
        out.done = true;
        out.reply = reply;
    },
         [&out](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
             out.done = true;
             out.error = error;
         });
    testenv::waitFor([&] { return out.done; });
    return out;
}

// Lists the requests in the order the server received them. The "?" is added even without a query,
// which is why the clock request reads "/api/v1/timestamp?".
std::vector<std::string> targets() {
    std::vector<std::string> out;
    for (const auto& r : newstest::livePlatforms().server().requests()) out.push_back(r.path + "?" + r.query);
    return out;
}

TEST(LiveClientTest, PluListAsksOneAddress) {
    newstest::livePlatforms().setPluRooms(newstest::liveRooms(3));
    auto out = callClient([](auto ok, auto fail) { OVPluApiClient::getPluTVListWithOffset(0, 20, ok, fail); });
    // The cast gives null when the reply is of another class, and the next line stops the test
    // before it is used.
    auto rsp = as<OVPlutvDataRsp>(out.reply);
    ASSERT_TRUE(rsp);
    EXPECT_EQ(targets(), std::vector<std::string>{"/kel/streams?game=58&sort-by=top&max-results=20&start-index=0"});
    ASSERT_EQ(rsp->items.size(), 3u);
    EXPECT_EQ(rsp->totalItems, 3);
    // The fake rooms are numbered from 1000, so the first of the three is room 1000.
    EXPECT_EQ(rsp->items[0]->channel->status, "房间 1000");
    EXPECT_EQ(rsp->items[0]->channel->broadcast_begin, 1500000000);
    ASSERT_EQ(rsp->items[0]->game.size(), 1u);
    // One game id in the reply fills both fields of the model.
    EXPECT_EQ(rsp->items[0]->game[0]->upId, "58");
    EXPECT_EQ(rsp->items[0]->game[0]->lowerId, "58");
}

TEST(LiveClientTest, PluReplyWithoutDataIsAnEmptyList) {
    // Maps a value directly, without a request. A missing "data" must give a usable, empty model
    // and not a null one.
    auto rsp = ModelMapper::modelOfClass<OVPlutvDataRsp>(Value{{"apiVersion", "1"}});
    ASSERT_TRUE(rsp);
    EXPECT_TRUE(rsp->items.empty());
    EXPECT_EQ(rsp->totalItems, 0);
}

TEST(LiveClientTest, DouyuListIsSignedWithTheClockAndTheSuffix) {
    auto& live = newstest::livePlatforms();
    live.setDouyuRooms(newstest::liveRooms(50));
    auto out = callClient([](auto ok, auto fail) { OVPluApiClient::getDouyuTVListWithOffset(40, 20, ok, fail); });
    auto rsp = as<OVDouyuDataModelRsp>(out.reply);
    ASSERT_TRUE(rsp) << (out.error ? out.error->localizedDescription() : "");
    EXPECT_EQ(rsp->error, 0);
    // The offset is 40 of 50 rooms, so a request for 20 brings the last 10.
    EXPECT_EQ(rsp->data.size(), 10u);
    EXPECT_EQ(live.refusedQueries(), 0) << "the platform accepted the signature";
    const std::string suffix = DeploymentSettings::shared().string("douyuListSignSuffix");
    ASSERT_EQ(suffix.size(), 21u) << "the agreed suffix is a deployment setting";
    // The signed text is not the address as sent: it has no leading "/", puts limit before offset,
    // and ends with the suffix, which itself never appears in the query. Changing the order in
    // either place breaks the signature.
    const std::string auth =
        Crypto::md5Hex("api/RoomApi/customLive/kel?limit=20&offset=40&time=1500000000" + suffix);
    // Two requests in a fixed order: the clock comes first, because its time goes into both the
    // query and the signature of the list request.
    EXPECT_EQ(targets(), (std::vector<std::string>{
                             "/api/v1/timestamp?",
                             "/api/RoomApi/customLive/kel?offset=40&limit=20&time=1500000000&auth=" + auth}));
    // An MD5 sum written in hex has 32 digits.
    EXPECT_EQ(auth.size(), 32u);
}

TEST(LiveClientTest, AClockWithoutTimeIsAFailureAndNoListIsAsked) {
    auto& live = newstest::livePlatforms();
    // A usable clock needs "error": 0 and a whole time in "data". The bodies break this with an
    // error code, a missing field, a word, a list, a missing "error", negative times, a number
    // with a fraction or exponent, and a text of 21 digits, more than 64 bits can hold.
    for (const char* body : {R"({"error": 1})", R"({"error": 0})", R"({"error": 0, "data": "soon"})", "[]",
                             R"({"data": 1500000000})", R"({"error": 0, "data": -1500000000})",
                             R"({"error": 0, "data": -1})", R"({"error": 0, "data": 1.5e9})",
                             R"({"error": 0, "data": "123456789012345678901"})"}) {
        // Requests from the body before are dropped, so the list below shows what this one call
        // asked for.
        live.server().clearRequests();
        live.setClockBody(std::string(body));
        auto out = callClient([](auto ok, auto fail) { OVPluApiClient::getDouyuTVListWithOffset(0, 20, ok, fail); });
        EXPECT_FALSE(out.reply) << body;
        ASSERT_TRUE(out.error) << body;
        EXPECT_EQ(out.error->domain(), OVPluApiClient::kErrorDomain) << body;
        // The clock request is the single one: without a time there is nothing to sign, so the
        // list must not be asked for.
        EXPECT_EQ(targets(), std::vector<std::string>{"/api/v1/timestamp?"}) << body;
    }
    // Takes back the last broken body, so that this step is about the status 500.
    live.setClockBody(std::nullopt);
    live.setClockStatus(500);
    live.server().clearRequests();
    auto out = callClient([](auto ok, auto fail) { OVPluApiClient::getDouyuTVListWithOffset(0, 20, ok, fail); });
    EXPECT_TRUE(out.error);
    // One request again means the clock's failure ended the call here too.
    EXPECT_EQ(targets().size(), 1u);
}

TEST(LiveClientTest, AClockGivenAsTextSignsTheSameDigits) {
    auto& live = newstest::livePlatforms();
    live.setDouyuRooms(newstest::liveRooms(2));
    // The same time as the number used elsewhere, but sent as a text. The platform checks the
    // signature, so no refused query means the digits went in unchanged.
    live.setClockBody(std::string(R"({"error": 0, "data": "1500000000"})"));
    auto out = callClient([](auto ok, auto fail) { OVPluApiClient::getDouyuTVListWithOffset(0, 20, ok, fail); });
    ASSERT_TRUE(as<OVDouyuDataModelRsp>(out.reply));
    EXPECT_EQ(live.refusedQueries(), 0);
}

// Shared by the two room pages, which offer the same members to the tests. The page is not opened
// in SetUp, so a test can first set the rooms the platform will serve.
template <typename Page>
class RoomPageTest : public ::testing::Test {
protected:
    Ref<Page> page;
    newstest::Shown shown;
    void open() {
        page = New<Page>();
        shown = newstest::showInNavigation(page);
        pump();
    }
    // One round is not enough for a load made of several steps: a reply can put new work on the
    // loop, and that work can send the next request, as with the clock and then the list. Each
    // round runs the due work before it settles the network.
    void pump() {
        for (int i = 0; i < 3; ++i) {
            RunLoop::main().runDue();
            newstest::settleNetwork();
        }
    }
    // Starts a refresh through the page's own entry point and returns when its replies have been
    // handled.
    void refresh() {
        page->beginingRefresh();
        pump();
    }
    // The page has a footer while it offers more rooms and none after the last page, so its
    // presence is the sign the tests read.
    bool hasFooter() { return page->moreFooter() != nullptr; }
    void TearDown() override { newstest::settleNetwork(); }
};

class PluRoomPageTest : public RoomPageTest<OVPluTVListViewController> {};
class DouyuRoomPageTest : public RoomPageTest<OVDouYuTVListVC> {};

TEST_F(PluRoomPageTest, FirstAppearanceLoadsAndAFullPageOffersMore) {
    newstest::livePlatforms().setPluRooms(newstest::liveRooms(35));
    open();
    // One page is 20 rooms. A full page cannot tell whether more follow, so the footer stays.
    ASSERT_EQ(page->dataArray().size(), 20u);
    EXPECT_TRUE(hasFooter());
    EXPECT_EQ(page->title(), "苍穹TV");
    page->moreFooter()->beginRefreshing();
    pump();
    // back() skips the request of the first page. The new start index is 20, the number of rooms
    // already held.
    EXPECT_EQ(targets().back(), "/kel/streams?game=58&sort-by=top&max-results=20&start-index=20");
    // The second page has 35 - 20 = 15 rooms, which are added to the first 20. As 15 is fewer than
    // 20, the footer goes.
    EXPECT_EQ(page->dataArray().size(), 35u);
    EXPECT_FALSE(hasFooter()) << "a short page is the last";
    // Asks the page for the cell as its data source, so the test does not depend on which cells
    // are visible.
    auto cell = std::dynamic_pointer_cast<OVPluTvListCell>(
        page->collectionViewCellForItemAtIndexPath(*page->collectionView(), NSIndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->infoLabel()->text(), "房间 1000");
}

TEST_F(PluRoomPageTest, ARefreshOfTenToNineteenRoomsEndsLoadMore) {
    for (int count : {5, 10, 15, 19}) {
        newstest::livePlatforms().setPluRooms(newstest::liveRooms(count));
        // The page is null in the first pass, which opens it with 5 rooms. The later passes
        // refresh the same page, so the list must be replaced: 10 rooms after 5 must give 10 and
        // not 15.
        if (!page) open(); else refresh();
        EXPECT_EQ(page->dataArray().size(), static_cast<std::size_t>(count));
        EXPECT_FALSE(hasFooter()) << count;
    }
}

TEST_F(PluRoomPageTest, AnEmptyRefreshSaysSo) {
    open();
    EXPECT_TRUE(page->dataArray().empty());
    // Searches a text dump of the whole window, so the message has to be in the view tree and not
    // just set on the page.
    EXPECT_NE(UITestDriver::dumpView(*shown.window).find(OVPluTVListViewController::kNoMoreText), std::string::npos);
    EXPECT_FALSE(hasFooter());
}

TEST_F(PluRoomPageTest, ATapOpensTheRoomAndLogsItsHost) {
    newstest::livePlatforms().setPluRooms(newstest::liveRooms(2));
    open();
    AnalyticsClient::shared()->clearCalls();
    // The index path is section 0, item 1: the second room, number 1001.
    page->collectionViewDidSelectItemAtIndexPath(*page->collectionView(), NSIndexPath(0, 1));
    auto web = std::dynamic_pointer_cast<OVPlutvHtmlViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(web);
    // urlStr keeps the room's address as the platform gave it. The mobile address appears further
    // down, as what the web view loaded.
    EXPECT_EQ(web->urlStr(), newstest::livePlatforms().baseURL() + "/1001");
    EXPECT_EQ(web->platType(), 0);
    EXPECT_TRUE(web->hidesBottomBarWhenPushed());
    EXPECT_FALSE(AnalyticsClient::shared()->calls().empty());
    // The platform serves the room's mobile page, which the page asks for.
    testenv::waitFor([&] { return web->mWebView()->request() && !web->mWebView()->isLoading(); });
    // Runs the work that the finished load left for the main loop before the page is read.
    RunLoop::main().runDue();
    EXPECT_EQ(web->mWebView()->pageURL(),
              newstest::livePlatforms().baseURL() + "/m/1001/px?game=58&from=cangqiongapp");
    EXPECT_NE(UITestDriver::dumpView(*shown.window).find("手机观看：房间 1001"), std::string::npos);
}

TEST_F(PluRoomPageTest, DirectPlayShowsTheLandscapePlayerUntilThePersonLeavesIt) {
    open();
    // Starts from an upright device, so the turn to landscape seen below must come from showing
    // the player.
    UIDevice::currentDevice()->setOrientation(UIDeviceOrientation::Portrait);
    // An empty address must not bring up a player that has nothing to play.
    page->jumpToRealVideo("");
    EXPECT_FALSE(page->presentedViewController()) << "no address, no player";

    // Counted before the player exists and compared at the end, to show that the player takes its
    // observers away when it closes.
    const auto observersBefore = NSNotificationCenter::defaultCenter().observerCount();
    page->jumpToRealVideo("http://127.0.0.1/live/1000.m3u8");
    // Gives the presentation a second of loop time before the presented controller is read.
    RunLoop::main().advance(1);
    auto player = std::dynamic_pointer_cast<OVLivePlayerController>(page->presentedViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->moviePlayer()->contentURL(), "http://127.0.0.1/live/1000.m3u8");
    EXPECT_EQ(UIDevice::currentDevice()->orientation(), UIDeviceOrientation::LandscapeRight)
        << "held upright, the device is turned";
    EXPECT_EQ(player->supportedInterfaceOrientations(), UIInterfaceOrientationMaskLandscapeRight);
    // The mask is a set of bits, so the test for portrait uses "&" and expects no common bit.
    EXPECT_FALSE(player->supportedInterfaceOrientations() & UIInterfaceOrientationMaskPortrait);
    EXPECT_FALSE(player->shouldAutorotate());

    // The end of the stream and an error leave the player shown; the person's exit closes it.
    for (auto reason : {MPMovieFinishReason::PlaybackEnded, MPMovieFinishReason::PlaybackError}) {
        player->moviePlayer()->finishPlayback(reason);
        RunLoop::main().advance(1);
        // The same object is expected, so a player closed and opened anew would not pass.
        EXPECT_EQ(page->presentedViewController(), player);
    }
    // Goes through a real tap on the button, and the assertion fails if the tap does not reach it.
    ASSERT_TRUE(UITestDriver().tap(player->doneButton()));
    RunLoop::main().advance(1);
    EXPECT_FALSE(page->presentedViewController());
    EXPECT_EQ(NSNotificationCenter::defaultCenter().observerCount(), observersBefore);
    // The current device is shared by the whole process, so the landscape orientation must not be
    // left for later tests.
    UIDevice::resetForTesting();
}

TEST_F(DouyuRoomPageTest, LoadsAtOnceAndTapsOpenTheMobileRoomPage) {
    // Twenty rooms, numbered from 1234: exactly one full page, so the footer is shown although no
    // room follows.
    auto rooms = newstest::liveRooms(20, 1234);
    newstest::livePlatforms().setDouyuRooms(rooms);
    open();
    ASSERT_EQ(page->dataArray().size(), 20u);
    EXPECT_TRUE(hasFooter());
    page->collectionViewDidSelectItemAtIndexPath(*page->collectionView(), NSIndexPath(0, 0));
    auto web = std::dynamic_pointer_cast<OVPlutvHtmlViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(web);
    // This platform's rooms are under "/kelroom/", and the kind is 1 where the other platform's
    // page has 0.
    EXPECT_EQ(web->urlStr(), newstest::livePlatforms().baseURL() + "/kelroom/1234");
    EXPECT_EQ(web->platType(), 1);
    // The room's page loads as given, and its title comes from the document.
    testenv::waitFor([&] { return web->mWebView()->request() && !web->mWebView()->isLoading(); });
    RunLoop::main().runDue();
    EXPECT_EQ(web->title(), "直播间 1234");
    EXPECT_TRUE(web->progressView()->superview()) << "the progress bar under the navigation bar";
    // A pushed screen takes the bar away; coming back puts it in place again.
    shown.navigation->pushViewController(New<UIViewController>(), false);
    // The bar must leave when the page is covered, or it would stay under the navigation bar of
    // the next screen.
    EXPECT_FALSE(web->progressView()->superview());
    shown.navigation->popViewControllerAnimated(false);
    // Checks the way back separately: the bar was removed from its superview, so it has to be
    // added again on return.
    EXPECT_TRUE(web->progressView()->superview());
}

TEST_F(DouyuRoomPageTest, EmptyListShowsTheEmptyStateAndAFailureKeepsTheRooms) {
    open();
    EXPECT_TRUE(page->dataArray().empty());
    // The page's view is converted to the base type so that both sides of the comparison have the
    // same type.
    EXPECT_EQ(page->collectionView()->backgroundView(), Ref<UIView>(page->noneDataView()));
    newstest::livePlatforms().setDouyuRooms(newstest::liveRooms(3));
    refresh();
    EXPECT_EQ(page->dataArray().size(), 3u);
    EXPECT_FALSE(page->collectionView()->backgroundView());
    // The three rooms are still set on the platform, but the list is never reached, because the
    // clock answers with an error code.
    newstest::livePlatforms().setClockBody(std::string(R"({"error": 1})"));
    refresh();
    // An empty reply and a failure are different cases: the first shows the empty state, the
    // second leaves the list and the background as they were.
    EXPECT_EQ(page->dataArray().size(), 3u) << "a clock failure is a failure: the rooms stay";
    EXPECT_FALSE(page->collectionView()->backgroundView());
    // The refresh must also end after a failure, or the page would stay in its refreshing state.
    EXPECT_FALSE(page->isRefreshing());
}

TEST(LiveRoomPageTest, PluRoomAddressesBecomeTheirMobilePage) {
    // The last part of the path is taken as the room: "m/" goes before it and "/px" with the query
    // after it, while earlier parts such as "a/b" stay. An address without a room gives an empty
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/12345", "http://h/m/12345/px?game=58&from=cangqiongapp"},
        {"http://h/12345/", "http://h/m/12345/px?game=58&from=cangqiongapp"},  // a trailing "/" still loads
        {"http://h/a/b/777", "http://h/a/b/m/777/px?game=58&from=cangqiongapp"},
        {"http://h/", ""},
        {"", ""},
        {"nothing", ""},
    };
    for (const auto& [room, page] : cases) EXPECT_EQ(OVPlutvHtmlViewController::pluMobileURL(room), page) << room;
}

TEST(TvTabTest, ThreePagesFromTheMenuTableWithTheirEvents) {
    newstest::livePlatforms().setDouyuRooms(newstest::liveRooms(2));
    auto tab = New<OVTVContainerViewController>();
    auto shown = newstest::showInNavigation(tab);
    // Gives the tab half a second of loop time before the network is settled and the pages are
    // read.
    RunLoop::main().advance(0.5);
    newstest::settleNetwork();
    const auto& pages = tab->container()->childControllers();
    // Guards the fixed indexes 1 and 2 used below.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVPluTVListViewController>(pages[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVDouYuTVListVC>(pages[2]));
    EXPECT_TRUE(shown.navigation->isNavigationBarHidden());
    AnalyticsClient::shared()->clearCalls();
    // Three switches with no loop time between them, ending on the first page. The events are
    // compared after one common run of the loop and must come in the order of the switches.
    tab->container()->scrollMenuViewSelectedIndex(1);
    tab->container()->scrollMenuViewSelectedIndex(2);
    tab->container()->scrollMenuViewSelectedIndex(0);
    RunLoop::main().advance(0.5);
    // Two events for three switches: going to the first page logs nothing.
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), (std::vector<std::string>{"tv_lz", "tv_host"}));
    // Only the second platform's page refreshes on a repeated title tap.
    newstest::settleNetwork();
    newstest::livePlatforms().server().clearRequests();
    tab->containerViewTapCurrentController(pages[2]);
    RunLoop::main().runDue();
    newstest::settleNetwork();
    // Any request counts here: the tap is given directly to the hook, and the platform's record
    // was empty just before it.
    EXPECT_FALSE(newstest::livePlatforms().server().requests().empty());
    newstest::settleNetwork();
}

}  // namespace
