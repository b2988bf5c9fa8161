// The video channel: its two menu bars and the code they select, the grid's
// sizes, paging against the fake news-search server, the empty-list message,
// and the two-video row of the feed lists.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "device/analytics/AnalyticsClient.h"
#include "list/OVMoreFooter.h"
#include "news/OVInfoNewVideoCell.h"
#include "news/OVInfoVideoCell.h"
#include "news/OVInfoVideoSizes.h"
#include "news/OVInfoVideoViewController.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVScrollMenuView.h"

using newstest::FakeNewsSearch;

namespace {

// Each test sets up the shared fake server, opens the page inside a navigation controller and then
// drives it by calling its menus, footer and collection view directly, with pump() carrying the
// work through before results are read. The fake is shared, so its query log can hold requests
// from opening the page: a test that counts requests either clears the log first or uses a code
// that no other test here uses.
class VideoPageTest : public ::testing::Test {
protected:
    FakeNewsSearch& search = FakeNewsSearch::shared();
    Ref<OVInfoVideoViewController> page;
    newstest::Shown shown;

    // The menu flag and the code are set before the page is shown, so its first load already sees
    // them. An empty code leaves the page's own one in place, and with the menus on a code passed
    // here is replaced by the menus' choice.
    void open(bool menus = true, const std::string& code = "") {
        page = New<OVInfoVideoViewController>();
        page->setShowMenuView(menus);
        if (!code.empty()) page->setInformationCode(code);
        shown = newstest::showInNavigation(page);
        newstest::settleNetwork();
    }
    // The first pass may start requests, settling answers them, and the second pass runs what the
    // answers queued. Work that the second pass starts in turn needs another pump().
    void pump() {
        RunLoop::main().runDue();
        newstest::settleNetwork();
        RunLoop::main().runDue();
    }
    // Page numbers come back in the order asked and with duplicates kept, so comparing with {1}
    // checks both the page and that it was asked for once.
    std::vector<int> pagesAsked(const std::string& kdid) {
        std::vector<int> out;
        for (const auto& q : search.queriesFor(kdid)) out.push_back(q.pn);
        return out;
    }
    // Searches the dump of the whole window, so a message counts wherever it was put and not just
    // inside the page's own view.
    bool screenShows(const std::string& text) {
        return UITestDriver::dumpView(*shown.window).find("text=" + UITestDriver::quoted(text)) != std::string::npos;
    }
    // The fake server outlives the test, so replies still under way are finished here and do not
    // run into the next one.
    void TearDown() override { newstest::settleNetwork(); }
};

TEST_F(VideoPageTest, MenusStartOnTheSuggestedVideosWithoutPills) {
    open(true, "133603");
    EXPECT_EQ(page->informationCode(), "139078") << "the menus choose the code";
    EXPECT_TRUE(page->secondMenuView()->isHidden()) << "a group of one entry hides the pills";
    EXPECT_EQ(page->firstMenuView()->itemTitleArray().size(), 4u);
    // Hidden pills take no height: the grid begins right below the first bar.
    EXPECT_EQ(page->collectionView()->frame().minY(), OVInfoVideoViewController::kFirstBarHeight);
}

TEST_F(VideoPageTest, SwitchingCategoryShowsPillsSelectsTheFirstAndRefreshes) {
    // The two channels differ in size, so the item count alone tells which one filled the grid.
    search.setChannel("139838", 5);
    search.setChannel("139078", 3);
    open();
    // Events sent while the page opened are dropped, leaving just the switch for the check below.
    AnalyticsClient::shared()->clearCalls();
    page->firstMenuView()->selectedIndexItem(1);
    pump();
    EXPECT_EQ(page->firstCurrentIndex(), 1);
    EXPECT_FALSE(page->secondMenuView()->isHidden());
    EXPECT_EQ(page->secondMenuView()->itemTitleArray().size(), 5u);
    EXPECT_EQ(page->informationCode(), "139838");
    EXPECT_EQ(page->items().size(), 5u);
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), std::vector<std::string>{"139838"});
    // Showing the pills moves the grid down, but its frame is current only after a layout pass.
    shown.window->layoutIfNeeded();
    EXPECT_EQ(page->collectionView()->frame().minY(),
              OVInfoVideoViewController::kFirstBarHeight + OVInfoVideoViewController::kSecondBarHeight);

    // The same first-level item again does nothing; the same pill again refreshes.
    search.clearQueries();
    page->firstMenuView()->selectedIndexItem(1);
    pump();
    EXPECT_TRUE(search.queries().empty());
    page->secondMenuView()->selectedIndexItem(0);
    pump();
    EXPECT_EQ(pagesAsked("139838"), std::vector<int>{1});

    // Back to group 0: the pills hide and the suggested videos load.
    page->firstMenuView()->selectedIndexItem(0);
    pump();
    EXPECT_TRUE(page->secondMenuView()->isHidden());
    EXPECT_EQ(page->informationCode(), "139078");
    EXPECT_EQ(page->items().size(), 3u);
}

TEST_F(VideoPageTest, APillTappedDuringARefreshIsLoadedAfterIt) {
    search.setChannel("139838", 5);
    search.setChannel("147759", 4);
    search.setChannel("147758", 3);
    open();
    page->firstMenuView()->selectedIndexItem(1);
    pump();
    ASSERT_EQ(page->informationCode(), "139838");
    search.clearQueries();

    // Two pills while the first pill's refresh runs: the newest one wins.
    page->secondMenuView()->selectedIndexItem(1);
    // The taps below test waiting only if a refresh really is under way; otherwise each could load
    // at once.
    ASSERT_TRUE(page->isRefreshing());
    // Pill 1 is already loading, so the taps 2, 1, 2 replace the waiting choice each time and end
    // on 147758. It was tapped twice but must be asked for once.
    page->secondMenuView()->selectedIndexItem(2);
    page->secondMenuView()->selectedIndexItem(1);
    page->secondMenuView()->selectedIndexItem(2);
    pump();
    // The first pump lets the running refresh end, and the second leaves room for the load that
    // had to wait for it.
    pump();
    EXPECT_EQ(page->informationCode(), "147758");
    EXPECT_EQ(pagesAsked("147758"), std::vector<int>{1});
    ASSERT_EQ(page->items().size(), 3u);
    // rfind with position 0 is a prefix test: an item left over from another channel would carry
    // that channel's code in its id.
    for (const auto& item : page->items()) EXPECT_EQ(item->newsid.rfind("147758-", 0), 0u) << item->newsid;
    EXPECT_FALSE(page->isRefreshing());
}

TEST_F(VideoPageTest, PagesToTheHitsAndNeverRepeatsAPage) {
    search.setChannel("147000", 25);
    // Page 2 returns 6 items instead of 12. A next page worked out from the item count would be 18
    // / 12 + 1 = 2 and ask for page 2 again, so the page number has to be counted separately.
    search.setShortPage("147000", 2, 6);
    open(false, "147000");
    page->controllerViewScrollToShow();
    pump();
    ASSERT_EQ(page->items().size(), 12u);
    for (int i = 0; i < 2; ++i) {
        // The footer must exist before each pull: 12 of 25 items are there the first time and 18
        // of 25 the second.
        ASSERT_TRUE(page->moreFooter()) << i;
        page->moreFooter()->beginRefreshing();
        pump();
    }
    EXPECT_EQ(pagesAsked("147000"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(page->items().size(), 12u + 6 + 1) << "page 3 holds item 24 alone";
    // The footer follows the number of hits, not the pages read. The short page leaves the total
    // below 25 for good, so the footer stays.
    EXPECT_TRUE(page->moreFooter()) << "19 of 25";
}

TEST_F(VideoPageTest, AnEmptyRefreshSaysSoUnlessSuppressed) {
    search.setChannel("147001", 0);
    open(false, "147001");
    page->controllerViewForceUpdate();
    pump();
    EXPECT_TRUE(page->items().empty());
    EXPECT_TRUE(screenShows(OVInfoVideoViewController::kNoMoreText));
}

TEST_F(VideoPageTest, AnEmptyRefreshIsQuietWhenAsked) {
    search.setChannel("147001", 0);
    // Built by hand because open() has no way to silence the message, and that flag is set before
    // the page is shown.
    page = New<OVInfoVideoViewController>();
    page->setShowMenuView(false);
    page->setInformationCode("147001");
    page->setNotShowMoreHud(true);
    shown = newstest::showInNavigation(page);
    page->controllerViewForceUpdate();
    pump();
    EXPECT_FALSE(screenShows(OVInfoVideoViewController::kNoMoreText));
}

TEST_F(VideoPageTest, TappingAVideoOpensItsArticle) {
    search.setChannel("147002", 4);
    open(false, "147002");
    page->controllerViewForceUpdate();
    pump();
    // The videos are in section 1 of the grid, and item 3 is the fourth video, counted from 0 like
    // the server's item ids.
    page->collectionViewDidSelectItemAtIndexPath(*page->collectionView(), NSIndexPath(1, 3));
    auto article = std::dynamic_pointer_cast<OVInfoWebBrowserViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->informationModel()->newsid, newstest::itemId("147002", 3));
}

TEST(VideoSizesTest, TilesOnANarrowScreen) {
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 320, 568});
    // Two tiles of 145 leave 30 of the 320 points for spacing, and the row is 7 points higher than
    // a tile. These fractions are exact in binary, so plain equality works.
    EXPECT_EQ(OVInfoVideoSizes::tileSize(), (CGSize{145, 115.9375}));
    EXPECT_EQ(OVInfoNewVideoCell::cellHeight(), 122.9375f);
}

TEST(NewVideoRowTest, ShowsAtMostTwoAndReportsTaps) {
    auto row = New<OVInfoNewVideoCell>();
    row->setFrame(CGRect{0, 0, 375, OVInfoNewVideoCell::cellHeight()});
    std::vector<Ref<OVInformationModel>> videos;
    // One video more than the row can show, so the cut to two is put to the test.
    for (int i = 0; i < 3; ++i) {
        videos.push_back(New<OVInformationModel>());
        videos.back()->newstitle = "视频 " + std::to_string(i);
    }
    row->setDataArray(videos);
    row->layoutIfNeeded();
    EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 2);
    Ref<OVInformationModel> tapped;
    row->setTapForVideoDetail([&](const Ref<OVInformationModel>& video) { tapped = video; });
    row->collectionViewDidSelectItemAtIndexPath(*row->collectionView(), NSIndexPath(0, 1));
    // Compares references: the callback must hand over the very model that was set, not an equal
    // copy.
    EXPECT_EQ(tapped, videos[1]);
    // New data replaces the old, so a row reused with a single video must not keep its second
    // tile.
    row->setDataArray({videos[0]});
    EXPECT_EQ(row->collectionView()->numberOfItemsInSection(0), 1);
    // The data source is asked directly, which gives a filled tile without waiting for a layout
    // pass.
    auto tile = std::dynamic_pointer_cast<OVInfoVideoCell>(
        row->collectionView()->dataSource()->collectionViewCellForItemAtIndexPath(*row->collectionView(),
                                                                                  NSIndexPath(0, 0)));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->infoLabel()->text(), "视频 0");
}

}  // namespace
