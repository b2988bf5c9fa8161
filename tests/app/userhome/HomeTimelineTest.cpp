// The home page's timeline against the fake community server: the entries of
// the page's uid below the header once the header has loaded, paging, the
// empty row, entries created and deleted elsewhere, and a refused home reply
// that leaves the timeline as it was.
#include <atomic>
#include <future>
#include <memory>

#include "CommunityTestSupport.h"
#include "TweetTestSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "esports/guess/OVEsportGuessInfoCell.h"
#include "list/OVMoreFooter.h"
#include "network/http/HTTPOperationQueue.h"
#include "uikit/CarouselView.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "userhome/home/OVTweetHomeBaseProfileView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/tweet/OVTweetBaseCell.h"
#include "widgets/OVPersonalNoneTweetView.h"

namespace {

using userhometest::timelineEntry;
using userhometest::timelinePage;

// The header reply that SetUp installs for this whole fixture. Its type 0 marks an ordinary user,
// and there is no areaid in it.
Value timelineHomeReply() {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data",
                  {{"nickname", "夜航者"}, {"type", 0}, {"followtype", 0}, {"follow", 3}, {"fans", 4}, {"exp", 10},
                   {"lvinfo", {{"rank", 1}, {"rankName", "新兵"}, {"nextExp", 100}}}}}};
}

// Each test starts signed in as 42 with the header reply in place and adds only its own "0-4"
// timeline reply. Uid 77 therefore stands for somebody else's page, and the Me tab for the user's
// own.
class HomeTimelineTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<OVTweetHomeVC> page;

    void SetUp() override {
        // The base part runs first, since the sign-in and the server used on the next lines come
        // from it.
        communitytest::CommunityTest::SetUp();
        signInCommunity(42);
        server.on("V2", "0-3", timelineHomeReply());
    }
    // Replaces the page and the window together, so the helpers below speak about the page shown
    // last. A test that opens two pages can go on using them for the second.
    void show(const Ref<OVTweetHomeVC>& home) {
        page = home;
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UINavigationController>(page));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    void openHome(std::int64_t uid) { show(std::dynamic_pointer_cast<OVTweetHomeVC>(OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid))); }
    void openMeTab() {
        auto me = New<OVTweetHomeVC>();
        me->setIsMainHome(true);
        me->setUserType(OVTweetHomeVC::kUserTypeOrdinary);
        show(me);
    }
    // The flag is needed because the array is also empty before any reply. When the list already
    // has n rows this returns at once, so a reload is only noticed if it changes the number.
    void waitForRows(std::size_t n) {
        testenv::waitFor([&] { return page->hasLoadTweet() && page->dataArray().size() == n; });
    }
    // True as soon as the server has seen the request; the page may not have handled the reply
    // yet. Wait for rows or a HUD text as well before checking what is shown.
    void waitForRequests(const char* method, std::size_t n) {
        testenv::waitFor([&] { return server.count("V2", method) >= n; });
    }
    NSInteger timelineRows() { return page->tableView()->numberOfRowsInSection(OVTweetHomeVC::kTimelineSection); }
    // Asks the page's delegate method and not the laid-out table. The result is dereferenced
    // unchecked, so the page must give a height for that row.
    CGFloat heightOfRow(NSInteger row) {
        return *page->tableViewHeightForRowAtIndexPath(
            *page->tableView(), NSIndexPath::indexPathForRow(row, OVTweetHomeVC::kTimelineSection));
    }
    // Ids in display order, so one comparison covers content, order and duplicates.
    std::vector<std::int64_t> shownIds() {
        std::vector<std::int64_t> ids;
        for (const auto& tweet : page->tweets()) ids.push_back(tweet->id);
        return ids;
    }
};


TEST_F(HomeTimelineTest, ShowsTheEntriesOfItsUidBelowTheHeader) {
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 3, 77); });
    openHome(77);
    // Read before the run loop has had a chance to deliver a reply. Zero rows here differs from
    // the single placeholder row that an empty timeline shows once loaded.
    EXPECT_EQ(timelineRows(), 0) << "no rows before the first timeline reply";
    waitForRows(3);
    // The timeline follows the header's reply.
    const auto request = server.last("V2", "0-4");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params.value("uid", Value()), Value(77));
    EXPECT_EQ(request->params.value("start", Value()), Value(0));
    EXPECT_EQ(request->params.value("limit", Value()), Value(10));
    ASSERT_TRUE(page->userHomeModel());

    EXPECT_EQ(page->tableView()->tableHeaderView(), page->profileView());
    EXPECT_EQ(page->tableView()->numberOfSections(), 2);
    // Section 0 holds the row that only the user's own page has, so here it exists but is empty.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(timelineRows(), 3);
    EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{1, 2, 3}));
    // Right under the header the first entry has no space above it.
    const auto tweets = page->tweets();
    // The second argument is the space above the entry: 0 for the first row and 10 for the next.
    // Both heights come from the cell's own calculation, so the test doesn't depend on text
    // metrics.
    EXPECT_DOUBLE_EQ(heightOfRow(0), OVTweetBaseCell::cellHeightWithPostModel(tweets[0], 0));
    EXPECT_DOUBLE_EQ(heightOfRow(1), OVTweetBaseCell::cellHeightWithPostModel(tweets[1], 10));
    auto cell = page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, OVTweetHomeVC::kTimelineSection));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVTweetBaseCell>(cell));
}

TEST_F(HomeTimelineTest, MeTabLoadsTheSignedInUsersTimelineAndPages) {
    // Twelve entries at ten a page: the first request returns 10, the next starts at 10 and
    // returns the last 2. That short page tells the list it has reached the end, and the footer
    // goes away.
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 12, 42); });
    openMeTab();
    waitForRows(10);
    EXPECT_EQ(server.last("V2", "0-4")->params.value("uid", Value()), Value(42));
    ASSERT_TRUE(page->moreFooter()) << "a full page arms the footer";
    page->moreFooter()->beginRefreshing();
    waitForRows(12);
    EXPECT_EQ(server.last("V2", "0-4")->params.value("start", Value()), Value(10));
    EXPECT_FALSE(page->moreFooter());
    EXPECT_EQ(timelineRows(), 12);
}

TEST_F(HomeTimelineTest, EmptyTimelineShowsOneRowWhoseTextFitsThePage) {
    server.on("V2", "0-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    struct Case {
        bool meTab;
        const char* tipKey;
    };
    for (const Case& c : {Case{true, "Home_myNoTweet"}, Case{false, "Home_otherNoTweet"}}) {
        if (c.meTab) openMeTab();
        else openHome(77);
        // Waits for the flag alone, as the data stays empty and the row count is what is being
        // checked.
        testenv::waitFor([&] { return page->hasLoadTweet(); });
        // The one row is the placeholder; the data array behind it has no entries.
        EXPECT_EQ(timelineRows(), 1) << c.tipKey;
        EXPECT_EQ(page->noneDataView()->tip1()->text(), NSBundle_Orvyn::ovLocalizedString(c.tipKey));
        // The row fills what is left of the screen but never shrinks below 100. A screen 667 high
        // gives 667 - 200 - 157 = 310, while one 400 high would leave 43 and so gets 100.
        EXPECT_DOUBLE_EQ(heightOfRow(0), std::max(100.0, UIScreen::mainScreen()->bounds().height() - 200 - 157));
    }
}

TEST_F(HomeTimelineTest, ASignatureThatOpensMovesTheEmptyRowsTopMargin) {
    server.on("V2", "0-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    openHome(77);
    testenv::waitFor([&] { return page->hasLoadTweet(); });
    // Reports a header height of 260 straight to the page, as the profile view does when the
    // signature opens. The table header and the empty row must both take up the new value.
    page->tapSignAtProfileView(*page->profileView(), 260);
    EXPECT_DOUBLE_EQ(page->noneDataHeight(), 260);
    EXPECT_DOUBLE_EQ(page->tableView()->tableHeaderView()->frame().height(), 260);
    // The 260 takes the place of the 200 in the default height, so the row loses exactly the 60
    // the header gained, unless the minimum of 100 applies.
    EXPECT_DOUBLE_EQ(heightOfRow(0), std::max(100.0, UIScreen::mainScreen()->bounds().height() - 260 - 157));
}

TEST_F(HomeTimelineTest, ACreatedEntryReloadsOwnPagesOnly) {
    // Captured by reference in the reply, so raising it later makes the next timeline request
    // return one more entry.
    std::int64_t total = 2;
    server.on("V2", "0-4",
              [&total](const testsupport::CommunityRequest& request) { return timelinePage(request, total, 42); });
    openHome(77);
    waitForRows(2);
    const std::size_t otherHomes = server.count("V2", "0-3");
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
    // Checked right after the post, when a refresh would already have been started. The count at
    // the end of the test confirms that no header request followed later either.
    EXPECT_FALSE(page->isRefreshing()) << "somebody else's page ignores it";

    openMeTab();
    waitForRows(2);
    // Going from 2 to 3 lets the wait below tell the reloaded list from the old one, which would
    // satisfy a wait for 2 rows immediately.
    total = 3;
    const std::size_t homes = server.count("V2", "0-3");
    const std::size_t timelines = server.count("V2", "0-4");
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
    // The header reloads first, then the timeline's first page.
    waitForRequests("0-3", homes + 1);
    waitForRows(3);
    EXPECT_EQ(server.count("V2", "0-4"), timelines + 1);
    EXPECT_EQ(server.last("V2", "0-4")->params.value("start", Value()), Value(0));
    // Both counts were taken before the second post. A difference of one leaves room for the Me
    // tab's first load but not for a reload of the page for 77.
    EXPECT_EQ(homes, otherHomes + 1) << "only the Me tab's own load";
}

TEST_F(HomeTimelineTest, ADeletedEntryLeavesTheOwnTimelineByItsId) {
    // Id 7 appears twice on purpose. One delete notification removes just the first match, so 7,
    // 8, 7 becomes 8, 7.
    server.on("V2", "0-4",
              Value{{"code", 0},
                    {"msg", ""},
                    {"data", Value::array({timelineEntry(7, 42), timelineEntry(8, 42), timelineEntry(7, 42)})}});
    openMeTab();
    waitForRows(3);
    const std::size_t timelines = server.count("V2", "0-4");
    auto deleted = New<OVTweetUserDynamicModel>();
    deleted->id = 7;  // the detail page's own copy: matched by id
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfDeleteSucc", deleted);
    EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{8, 7}));
    EXPECT_EQ(timelineRows(), 2);
    // An id that is not in the list must change nothing. The same object can be reused because it
    // is only compared by its id.
    deleted->id = 99;
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfDeleteSucc", deleted);
    EXPECT_EQ(timelineRows(), 2);
    EXPECT_EQ(server.count("V2", "0-4"), timelines) << "no request";
}

TEST_F(HomeTimelineTest, ARefusedHomeReplyKeepsTheTimeline) {
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 4, 77); });
    openHome(77);
    waitForRows(4);
    // From here on the timeline would come back empty, so a wrong reload would show in the rows as
    // well as in the request count.
    server.on("V2", "0-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    server.on("V2", "0-3", Value{{"code", 10010}, {"msg", "用户不存在"}, {"data", nullptr}});
    const std::size_t homes = server.count("V2", "0-3");
    const std::size_t timelines = server.count("V2", "0-4");
    page->loadUserHomeInfo();
    waitForRequests("0-3", homes + 1);
    testenv::waitFor([&] {
        auto hud = ProgressHUD::HUDForView(window);
        return hud && hud->labelText() == "用户不存在";
    });
    // Whatever the reply started has finished.
    RunLoop::main().runUntil([] { return HTTPOperationQueue::transfersInFlightInProcess() == 0; }, 10.0);
    // The transfers have all ended by now, so a late timeline request can't slip in after this
    // count.
    EXPECT_EQ(server.count("V2", "0-4"), timelines) << "the timeline is not reloaded";
    EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(timelineRows(), 4);
}

TEST_F(HomeTimelineTest, APageAskedForTheOldListNeverLandsOnTheRefreshedOne) {
    // Pull down, then pull up twice while the refreshed first page is on its
    // way: the server holds the refresh and the first load-more.
    std::promise<void> releaseRefresh;
    std::promise<void> releaseMore;
    // A shared future can be copied, which the handler's capture by value needs. The counters sit
    // behind shared pointers for the same reason: each copy of the handler then counts on the same
    // number.
    auto refreshGate = releaseRefresh.get_future().share();
    auto moreGate = releaseMore.get_future().share();
    auto firstPages = std::make_shared<std::atomic<int>>(0);
    auto laterPages = std::make_shared<std::atomic<int>>(0);
    server.on("V2", "0-4", [=](const testsupport::CommunityRequest& request) {
        Value reply = timelinePage(request, 20, 42);
        if (request.params.value("start", Value(0)).get<std::int64_t>() == 0) {
            // fetch_add returns the value before the addition, so 1 means the second request for
            // the first page, the refresh. The initial load gets 0 and passes straight through.
            if (firstPages->fetch_add(1) == 1) {
                // The wait has a limit, so a test that goes wrong ends with failed checks instead
                // of hanging.
                refreshGate.wait_for(std::chrono::seconds(10));
                for (auto& entry : reply["data"]) entry["praise_num"] = 5;  // tells the refreshed page apart
            }
        } else if (laterPages->fetch_add(1) == 0) {
            // Only the first load-more is held. A second one, if the page wrongly sent it, would
            // be answered at once and show up in the final count.
            moreGate.wait_for(std::chrono::seconds(10));
        }
        return reply;
    });
    // Opens both gates on every way out, including an ASSERT that returns early, so no handler is
    // left waiting. On the normal path the promises are already set, and the exception from
    // setting them twice is swallowed.
    struct Release {
        std::promise<void>& a;
        std::promise<void>& b;
        ~Release() {
            for (auto* p : {&a, &b}) {
                try { p->set_value(); } catch (const std::future_error&) {}
            }
        }
    } release{releaseRefresh, releaseMore};

    openMeTab();
    waitForRows(10);
    page->beginingRefresh();
    // The refresh must have reached the server before the pull-up starts, so that the requests
    // come in the order the gates expect: initial load, refresh, load-more.
    waitForRequests("0-4", 2);
    ASSERT_TRUE(page->moreFooter());
    page->moreFooter()->beginRefreshing();
    waitForRequests("0-4", 3);
    // The refresh is answered first while the older load-more is still held. This is the
    // overtaking the test is about.
    releaseRefresh.set_value();
    // The ids are the same before and after the refresh, so the praise count of 5 is what shows
    // that the new list is in place.
    testenv::waitFor([&] { return !page->tweets().empty() && page->tweets()[0]->praise_num == 5; });
    // The second pull-up, made while the first load-more is still unanswered. Running the due work
    // afterwards gives a wrongly sent request its chance to go out before the gate opens.
    if (auto footer = page->moreFooter()) footer->beginRefreshing();
    RunLoop::main().runDue();
    releaseMore.set_value();
    testenv::waitFor([&] { return !page->isLoadMore(); });
    // Draining the transfers and the queued work first makes sure that a stale page, if it were
    // going to be added, would have been added by now.
    RunLoop::main().runUntil([] { return HTTPOperationQueue::transfersInFlightInProcess() == 0; }, 10.0);
    RunLoop::main().runDue();

    EXPECT_EQ(server.count("V2", "0-4"), 3u) << "the second pull-up waits for the running load-more";
    // The held reply carries entries 11 to 20. Appending them would give 20 rows, so exactly ten
    // ids shows that they were discarded.
    EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
        << "the load-more asked for the old list is dropped";
    EXPECT_EQ(timelineRows(), 10);
    ASSERT_TRUE(page->moreFooter()) << "the refreshed full page arms the footer";
    EXPECT_FALSE(page->moreFooter()->isRefreshing()) << "the load-more's own reply ended it";
}

TEST_F(HomeTimelineTest, MeTabShowsTheCouponRowOnlyOnOwnPages) {
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 1, 42); });
    openMeTab();
    waitForRows(1);
    // Asserted before the row is fetched. The other side of the rule, no such row on somebody
    // else's page, is checked in the first timeline test.
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_DOUBLE_EQ(*page->tableViewHeightForRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 0)),
                     OVTweetHomeVC::kInfoRowHeight);
    auto row = std::dynamic_pointer_cast<OVEsportGuessInfoCell>(
        page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->detailLabel()->isHidden()) << "魂币记录";
    EXPECT_TRUE(row->tipView()->isHidden());
    EXPECT_TRUE(row->topAdsScrollView()->isHidden());
    // Without the esports sign-in no balances are asked: the row keeps "x 0".
    EXPECT_EQ(row->countLabel()->text(), "x 0");
    // The user here is signed in to the community only, so there is no esports account object to
    // take a balance from.
    EXPECT_EQ(page->esportUserInfo(), nullptr);
}

}  // namespace
