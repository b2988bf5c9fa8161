// The news list page against a fake news-search server: the cached list,
// refresh and load-more paging with no lost or doubled items, the freshness
// rule on the virtual clock, the recommend channel's carousel, failures and
// read marks.
#include <gtest/gtest.h>

#include <set>

#include "8_db/news/OVDBNewsService.h"
#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "list/OVMoreFooter.h"
#include "network/Reachability.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoFeedPager.h"
#include "news/OVInfoMatchMenuCell.h"
#include "news/OVInfoViewController.h"
#include "news/OVInfoAdsWebBrowserVC.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInfoRichTextBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "news/OVInformationRsp.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/CarouselView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "web/OVWebViewController.h"

using newstest::FakeNewsSearch;

namespace {

// Runs the list page against a shared fake server that records each query, so the tests can
// compare the page numbers asked for with the items shown. A test normally sets up its channel or
// cache, calls open(), and for channels other than the recommend one calls
// controllerViewScrollToShow() to start the first load. After that, refresh() and loadMore() drive
// paging, and settling the network delivers the replies before anything is checked. Time moves on
// the run loop's virtual clock, which decides whether the cache still counts as fresh.
constexpr const char* kRecommend = "133600";
constexpr const char* kMatch = "133603";
constexpr const char* kAds = "135358";

class NewsListPageTest : public ::testing::Test {
protected:
    FakeNewsSearch& search = FakeNewsSearch::shared();
    Ref<OVInfoViewController> page;
    newstest::Shown shown;

    // Does not call controllerViewScrollToShow(), so for an ordinary channel the page shows at
    // most its cache when this returns. The recommend channel loads without that call.
    void open(const std::string& code) {
        page = New<OVInfoViewController>();
        page->setInformationCode(code);
        page->setTitle("频道");
        shown = newstest::showInNavigation(page);
        newstest::settleNetwork();
    }
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& item : page->items()) out.push_back(item->newsid);
        return out;
    }
    // Lists the page numbers in the order the server received them, for one channel, so repeated
    // and skipped pages both show up.
    std::vector<int> pagesAsked(const std::string& kdid) {
        std::vector<int> out;
        for (const auto& q : search.queriesFor(kdid)) out.push_back(q.pn);
        return out;
    }
    // Equal to ids().size() exactly when no item is in the list twice.
    std::size_t distinctIds() {
        auto all = ids();
        return std::set<std::string>(all.begin(), all.end()).size();
    }
    bool hasFooter() { return page->moreFooter() != nullptr; }
    // The due run loop work has to run first, because it carries the refresh on to its request;
    // settling then waits for the reply.
    void refresh() {
        page->beginingRefresh();
        RunLoop::main().runDue();
        newstest::settleNetwork();
    }
    // Needs a footer, which the page shows only while more items are promised. A failed assertion
    // here leaves this helper but not the calling test, which goes on to its own checks.
    void loadMore() {
        ASSERT_TRUE(hasFooter());
        page->moreFooter()->beginRefreshing();
        RunLoop::main().runDue();
        newstest::settleNetwork();
    }
    // The server object is shared between tests, so replies still on their way are delivered
    // before the page goes away.
    void TearDown() override { newstest::settleNetwork(); }
};

TEST_F(NewsListPageTest, RecommendRefreshesAtLoadAndPagesToTheEnd) {
    search.setChannel(kRecommend, 30);
    search.setChannel(kAds, 3);
    open(kRecommend);
    EXPECT_EQ(pagesAsked(kRecommend), std::vector<int>{1});
    ASSERT_EQ(search.queriesFor(kAds).size(), 1u);
    // Advertisements are fetched as one page of up to 100, while the list itself is paged by 12.
    EXPECT_EQ(search.queriesFor(kAds)[0].pc, 100);
    EXPECT_EQ(search.queriesFor(kRecommend)[0].pc, 12);
    EXPECT_EQ(ids().size(), 12u);
    EXPECT_TRUE(hasFooter()) << "12 of 30";
    EXPECT_EQ(page->arraylinks().size(), 3u);
    // Section 0 holds the rows above the list and section 1 the items, which is why item rows are
    // addressed with section 1 in the later tests.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1) << "the carousel row";
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 12);

    // The two calls bring 12 and then 6 items, 30 in all, and reaching the promised total removes
    // the footer.
    loadMore();
    loadMore();
    EXPECT_EQ(pagesAsked(kRecommend), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ids().size(), 30u);
    EXPECT_FALSE(hasFooter()) << "all 30 are shown";
    EXPECT_EQ(distinctIds(), 30u);
    EXPECT_EQ(ids().front(), newstest::itemId(kRecommend, 0));
    EXPECT_EQ(ids().back(), newstest::itemId(kRecommend, 29));

    // The first page and the ads are cached; the cache keeps the first page only.
    auto cached = OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(kRecommend);
    EXPECT_EQ(cached["indexdata"].size(), 12u);
    EXPECT_EQ(OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(kAds)["indexdata"].size(), 3u);

    // A refresh replaces the list with the first page again.
    refresh();
    EXPECT_EQ(ids().size(), 12u);
    EXPECT_TRUE(hasFooter());
}

TEST_F(NewsListPageTest, AShortPageIsNotAskedForAgain) {
    search.setChannel(kMatch, 30);
    // Makes page 2 return a single item although the channel has 30.
    search.setShortPage(kMatch, 2, 1);
    open(kMatch);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    ASSERT_EQ(ids().size(), 12u);
    loadMore();
    EXPECT_EQ(ids().size(), 13u) << "page 2 came back short";
    ASSERT_TRUE(hasFooter()) << "13 of 30: more is promised";
    // The next page has to follow the last page asked for, not the number of items shown: 13 items
    // divided by 12 per page would lead back to page 2.
    loadMore();
    EXPECT_EQ(pagesAsked(kMatch), (std::vector<int>{1, 2, 3})) << "page 3, not page 2 again";
    // Pages of 12 put items 24 to 29 on page 3, so the list grows to 13 + 6 = 19.
    EXPECT_EQ(ids().size(), 19u) << "page 3 holds items 24 to 29";
    EXPECT_EQ(distinctIds(), ids().size()) << "no item twice";
}

TEST_F(NewsListPageTest, AnEmptyPageEndsLoadMore) {
    // The server promises 40 but has 12: page 2 is empty and the list stops asking.
    search.setChannel(kMatch, 12, "40");
    open(kMatch);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    // The footer is there at this point because 12 is less than the promised 40. Only the empty
    // reply can end the paging, since the promised total is never reached.
    loadMore();
    EXPECT_EQ(ids().size(), 12u);
    EXPECT_EQ(distinctIds(), 12u);
    EXPECT_FALSE(hasFooter());
}

TEST_F(NewsListPageTest, APageOfKnownItemsAfterTheCacheDoesNotEndTheList) {
    // The cached first page now stands on page 2: newer items came in front of it.
    Value cached = newstest::cachedReply(kMatch, 12, "30");
    // The cached items get the ids 12 to 23, exactly those the server now has on page 2, so the
    // first load-more brings nothing new.
    for (std::size_t i = 0; i < cached["indexdata"].size(); ++i) {
        cached["indexdata"][i]["newsid"] = newstest::itemId(kMatch, static_cast<int>(12 + i));
    }
    OVInfoCacheUtil::sharedInstance()->saveInfoData(cached, kMatch);
    search.setChannel(kMatch, 30);
    open(kMatch);
    ASSERT_EQ(ids().size(), 12u);
    loadMore();
    // A cached list counts as page 1, so the first request is for page 2 although no request for
    // page 1 was made.
    EXPECT_EQ(pagesAsked(kMatch), std::vector<int>{2});
    EXPECT_EQ(ids().size(), 12u) << "page 2 held only known items";
    // This is the difference from an empty page: a page that has items, even if all are already
    // shown, must leave the footer so that the next page can be reached.
    ASSERT_TRUE(hasFooter()) << "12 of 30 are shown";
    loadMore();
    EXPECT_EQ(pagesAsked(kMatch), (std::vector<int>{2, 3}));
    // Page 3 adds items 24 to 29 to the 12 from the cache, so the list holds items 12 to 29.
    EXPECT_EQ(ids().size(), 18u);
    EXPECT_EQ(ids().back(), newstest::itemId(kMatch, 29));
    EXPECT_EQ(distinctIds(), 18u);
}

TEST_F(NewsListPageTest, HitsMissingOrNotANumberMeansNoMore) {
    // The server sends 12 items in every round, so the list must fill even when the total cannot
    // be used; only the offer to load more goes away.
    for (std::string hits : {"<none>", "many", "0", "-5"}) {
        search.setChannel(kMatch, 12, hits);
        // Drops what the previous round cached. Otherwise the page would find a fresh cache and
        // never ask for the reply with this round's total.
        NSUserDefaults::standardUserDefaults()->removeObject(OVInfoCacheUtil::infoDataKeyForCode(kMatch));
        open(kMatch);
        page->controllerViewScrollToShow();
        newstest::settleNetwork();
        EXPECT_EQ(ids().size(), 12u) << hits;
        EXPECT_FALSE(hasFooter()) << hits;
    }
}

TEST_F(NewsListPageTest, CachedListShowsAtOnceAndFreshCacheAsksNothing) {
    // Stored before the page exists, at the current virtual time, so it counts as fresh when the
    // page is shown.
    OVInfoCacheUtil::sharedInstance()->saveInfoData(newstest::cachedReply(kMatch, 12, "30"), kMatch);
    search.setChannel(kMatch, 30);
    open(kMatch);
    EXPECT_EQ(ids().size(), 12u) << "the cache, before any request";
    EXPECT_TRUE(hasFooter());
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    EXPECT_TRUE(search.queries().empty()) << "fresh cache";

    // Eleven minutes are enough to make the cache stale, so being shown again now sends a request
    // for page 1.
    RunLoop::main().advance(11 * 60);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    EXPECT_EQ(pagesAsked(kMatch), std::vector<int>{1});
    EXPECT_EQ(page->items()[0]->newstitle, "新闻 " + newstest::itemId(kMatch, 0)) << "the server's list replaced the cache";

    // Load-more after the cache asks for page 2.
    search.clearQueries();
    loadMore();
    EXPECT_EQ(pagesAsked(kMatch), std::vector<int>{2});
}

TEST_F(NewsListPageTest, UnreadableCacheLeavesTheListAsItWas) {
    // Writes straight to the defaults under the cache's own key, with text where the reply should
    // be, because the normal save path would store a proper entry.
    NSUserDefaults::standardUserDefaults()->setDictionary(OVInfoCacheUtil::infoDataKeyForCode(kMatch),
                                                          Value{{"infoDataKey", "garbage"}, {"infoDateKey", 1}});
    // The page is never told it is shown, so no load is started and the checks see the effect of
    // the cache alone.
    open(kMatch);
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(page->infomationRsp());
    EXPECT_FALSE(hasFooter());
}

TEST_F(NewsListPageTest, FailuresKeepTheListFooterAndCache) {
    search.setChannel(kMatch, 30);
    open(kMatch);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    ASSERT_EQ(ids().size(), 12u);
    // Taken after the good load, to be compared with the cache once all the failures are over.
    const Value cached = OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(kMatch);
    // The cases fail at different stages: an error status, a body that is not valid JSON, and
    // valid JSON whose item list is a number.
    for (auto [status, body] : {std::pair<int, std::string>{500, "{}"}, {200, "{broken"}, {200, R"({"indexdata": 3})"}}) {
        search.failWith(status, body);
        refresh();
        // A failed reply must end the refresh too; a flag left set would keep the page busy when
        // the load-more below starts.
        EXPECT_FALSE(page->isRefreshing()) << body;
        EXPECT_EQ(ids().size(), 12u) << body;
        EXPECT_TRUE(hasFooter()) << body;
        // This relies on the footer having survived the failed refresh, and the item count stays
        // at 12 because the load-more fails in the same way.
        loadMore();
        EXPECT_FALSE(page->isLoadMore()) << body;
        EXPECT_EQ(ids().size(), 12u) << body;
    }
    // None of the failing replies may overwrite the stored first page, so the whole entry has to
    // be equal, not just its item count.
    EXPECT_EQ(OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(kMatch), cached);
}

TEST_F(NewsListPageTest, WithoutNetworkNothingIsAsked) {
    search.setChannel(kMatch, 30);
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    open(kMatch);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    EXPECT_TRUE(search.queries().empty()) << "a stale page without network does not refresh when shown";
    // Asks for the refresh directly, as opposed to being shown, where the page decides for itself
    // whether to load.
    refresh();
    EXPECT_TRUE(search.queries().empty());
    EXPECT_FALSE(page->isRefreshing()) << "the refresh ends at once";
}

TEST_F(NewsListPageTest, EmptyCodeNeverAsks) {
    open("");
    refresh();
    EXPECT_TRUE(search.queries().empty());
    // No request goes out, so no reply will come to end the refresh; the page has to end it
    // itself.
    EXPECT_FALSE(page->isRefreshing());
}

TEST_F(NewsListPageTest, RefreshDuringLoadMoreLosesAndDoublesNothing) {
    search.setChannel(kMatch, 40);
    open(kMatch);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    // While held, the server receives a request but keeps back its reply, which leaves the
    // load-more in progress for as long as the test needs.
    search.setHeld(true);
    page->moreFooter()->beginRefreshing();
    newstest::settleNetwork();
    ASSERT_EQ(search.server().heldCount(), 1u);
    // Applies to later requests only. The reply already held stays back until release() is called.
    search.setHeld(false);
    page->beginingRefresh();  // waits for the page on its way
    newstest::settleNetwork();
    // The refresh has been asked for but has sent nothing yet, since page 2 is still outstanding.
    EXPECT_EQ(pagesAsked(kMatch), (std::vector<int>{1, 2}));
    search.server().release();
    newstest::settleNetwork();
    // Releasing page 2 lets the load-more finish, and only then does the waiting refresh ask for
    // page 1. Running one after the other keeps a late page 2 from being added to the refreshed
    // list.
    EXPECT_EQ(pagesAsked(kMatch), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(ids().size(), 12u) << "the refresh's first page replaced the list";
    EXPECT_EQ(distinctIds(), 12u);
    loadMore();
    EXPECT_EQ(pagesAsked(kMatch).back(), 2) << "paging starts over after a refresh";
    // Page 2 is added to the new first page, 12 + 12, although the same page had already been
    // fetched before the refresh.
    EXPECT_EQ(ids().size(), 24u);
}

TEST_F(NewsListPageTest, OpeningAnItemMarksItReadAndPushesTheArticle) {
    search.setChannel(kMatch, 5);
    open(kMatch);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    ASSERT_EQ(ids().size(), 5u);
    // Section 1 holds the items, so row 2 is the third one. Calling the delegate method directly
    // means no visible cell is needed.
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath(1, 2));
    EXPECT_TRUE(OVDBNewsService::isNewsExist(newstest::itemId(kMatch, 2)));
    auto article = std::dynamic_pointer_cast<OVInfoWebBrowserViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->informationModel()->newsid, newstest::itemId(kMatch, 2));
    EXPECT_TRUE(article->hidesBottomBarWhenPushed());
}

TEST_F(NewsListPageTest, AnArticleWithoutAPageAddressOpensAsRichText) {
    search.setChannel(kMatch, 3);
    open(kMatch);
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    ASSERT_EQ(ids().size(), 3u);
    // Changes the item the page itself holds, so the choice of screen sees an empty page address
    // together with text content.
    page->items()[1]->newsurl.clear();
    page->items()[1]->content = "<p>只有正文的文章</p>";
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath(1, 1));
    auto article =
        std::dynamic_pointer_cast<OVInfoRichTextBrowserViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->informationModel()->newsid, newstest::itemId(kMatch, 1));
    EXPECT_TRUE(article->hidesBottomBarWhenPushed());
    // Returns to the list first, so that the article checked next was pushed by the second
    // selection.
    shown.navigation->popViewControllerAnimated(false);
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath(1, 0));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVInfoWebBrowserViewController>(shown.navigation->topViewController()))
        << "an item with its page address opens in the web article page";
}

TEST_F(NewsListPageTest, TheTestChannelsItemsOpenAsAdvertisementsUnmarked) {
    search.setChannel("123698", 3);
    open("123698");
    page->controllerViewScrollToShow();
    newstest::settleNetwork();
    ASSERT_EQ(ids().size(), 3u);
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath(1, 1));
    auto ad = std::dynamic_pointer_cast<OVInfoAdsWebBrowserVC>(shown.navigation->topViewController());
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->informationModel()->newsid, newstest::itemId("123698", 1));
    // Ordinary list items get a read mark when opened, but this channel's items take the
    // advertisement path, which makes none.
    EXPECT_FALSE(OVDBNewsService::isNewsExist(newstest::itemId("123698", 1))) << "no read mark";
}

TEST_F(NewsListPageTest, CarouselTapLogsAndOpensTheAd) {
    search.setChannel(kRecommend, 3);
    search.setChannel(kAds, 2);
    open(kRecommend);
    ASSERT_EQ(page->adsArray().size(), 2u);
    page->tableView()->layoutIfNeeded();
    // The index goes into the advertisements, not the list, so 1 selects the second item of the
    // advertisement channel.
    page->cycleScrollViewDidSelectItemAtIndex(*page->topAdsScrollView(), 1);
    auto events = AnalyticsClient::shared()->eventIds();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "carousel_info_recommand_click");
    auto ad = std::dynamic_pointer_cast<OVInfoAdsWebBrowserVC>(shown.navigation->topViewController());
    ASSERT_TRUE(ad) << "advertisements open in the signed advertisement page";
    EXPECT_EQ(ad->informationModel()->newsid, newstest::itemId(kAds, 1));
    EXPECT_TRUE(ad->hidesBottomBarWhenPushed());
    // This carousel moves by itself, unlike the one in the match channel's entrance cell.
    EXPECT_TRUE(page->topAdsScrollView()->autoScroll());
    EXPECT_EQ(page->topAdsScrollView()->imageURLStrings().size(), 2u);
}

TEST_F(NewsListPageTest, AppMenuEntriesMakeRowsOfTwoUnderTheCarousel) {
    search.setChannel(kRecommend, 3);
    // The reply has to be in place before open(), because the recommend channel asks for its menu
    // while it loads.
    newstest::esportsServer().reply(
        "POST", "/api/graphql",
        {200, "application/json",
         newstest::appMenuReply({{690, 300, "http://127.0.0.1:9/a"}, {300, 200, "app://x"}, {300, 200, ""},
                                 {300, 200, ""}, {690, 300, "http://127.0.0.1:9/e"}})});
    open(kRecommend);
    ASSERT_EQ(page->menuItemArray().size(), 5u);
    auto table = page->tableView();
    // Five entries make the pairs 0 and 1, 2 and 3, and a last row with entry 4 alone, which with
    // the carousel row gives 4.
    EXPECT_EQ(table->numberOfRowsInSection(0), 4) << "the carousel and three rows of two";
    EXPECT_EQ(newstest::esportsServer().lastRequest()->body.find("appMenuItems") != std::string::npos, true);
    // Row 0 is the carousel, so row 1 is the first pair. Its pictures need heights of 95 and 120,
    // and the larger one counts.
    auto first = page->tableViewHeightForRowAtIndexPath(*table, NSIndexPath(0, 1));
    EXPECT_EQ(*first, 120) << "the taller fitted picture of the pair";
    auto last = std::dynamic_pointer_cast<OVInfoMatchMenuCell>(
        page->tableViewCellForRowAtIndexPath(*table, NSIndexPath(0, 3)));
    ASSERT_TRUE(last);
    EXPECT_EQ(*page->tableViewHeightForRowAtIndexPath(*table, NSIndexPath(0, 3)), 95) << "a left entry alone";
    last->tapRight();
    // A single controller on the stack is the list page itself, so the tap pushed nothing.
    EXPECT_EQ(shown.navigation->viewControllers().size(), 1u) << "no right entry in the last row";
    last->tapLeft();
    auto web = std::dynamic_pointer_cast<OVWebViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url(), "http://127.0.0.1:9/e");
}

TEST_F(NewsListPageTest, AnAppLinkOfAMenuEntryOpensItsScreen) {
    search.setChannel(kRecommend, 3);
    newstest::esportsServer().reply(
        "POST", "/api/graphql",
        {200, "application/json",
         newstest::appMenuReply({{690, 300, "app://com.wq.orvyn/freeweek"}, {690, 300, "app://com.wq.orvyn/nowhere"}})});
    open(kRecommend);
    ASSERT_EQ(page->menuItemArray().size(), 2u);
    auto table = page->tableView();
    auto row = std::dynamic_pointer_cast<OVInfoMatchMenuCell>(
        page->tableViewCellForRowAtIndexPath(*table, NSIndexPath(0, 1)));
    ASSERT_TRUE(row);
    // The unknown link is tapped first, while the list is alone on the stack, so a screen opened
    // by mistake would show in the count.
    row->tapRight();
    EXPECT_EQ(shown.navigation->viewControllers().size(), 1u) << "a link the router does not know opens nothing";
    row->tapLeft();
    ASSERT_EQ(shown.navigation->viewControllers().size(), 2u);
    EXPECT_EQ(shown.navigation->topViewController()->title(), "周免英雄");
}

TEST_F(NewsListPageTest, AFailedOrRefusedMenuQueryLeavesTheCarouselAlone) {
    search.setChannel(kRecommend, 3);
    // The request itself succeeds with status 200; the refusal is given by the error number in the
    // body, so the status alone cannot tell it from a good reply.
    newstest::esportsServer().reply("POST", "/api/graphql",
                                    {200, "application/json", R"({"esport_error": 3, "data": {"appMenuItems": []}})"});
    open(kRecommend);
    EXPECT_TRUE(page->menuItemArray().empty());
    // The one row left is the carousel, which does not depend on the menu query.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
}

}  // namespace
