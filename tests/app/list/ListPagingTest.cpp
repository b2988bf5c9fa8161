// A list screen on the table list base driven as a person would: pull to
// refresh, scroll to the end to load more, and both at once, against a fake
// paged server on the virtual clock.
#include <gtest/gtest.h>

#include "app/list/ListTestSupport.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "support/ViewShots.h"
#include "uikit/UITestDriver.h"

namespace {

// Runs a whole list screen through its refresh and load-more cycle. Each gesture on the table
// makes the screen ask the fake server for a page; the reply waits on the virtual clock, so a test
// can look at the state between request and answer before letting time pass. The server's request
// log shows which offsets were asked for, and the row ids show what the screen made of the
// replies.
class ListPagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = New<PagedListScreen>();
        window = showListInWindow(screen);
        table = screen->tableView();
    }
    void pullToRefresh() { table->simulateDrag({0, 120}); }
    // The distance grows with the content, so one drag reaches the end whether the table holds 20
    // rows or 45.
    void scrollToEnd() { table->simulateDrag({0, -(table->contentSize().height + 200)}); }
    // Just longer than the server's 0.3 s delay, so a reply already asked for arrives, while one
    // asked for by that reply is still pending afterwards.
    void answer() { UITestDriver(window).wait(0.35); }

    Ref<PagedListScreen> screen;
    Ref<UIWindow> window;
    Ref<UITableView> table;
};

TEST_F(ListPagingTest, FirstLoadThenPagesUntilAShortOne) {
    screen->beginingRefresh();
    EXPECT_TRUE(screen->isRefreshing());
    ASSERT_EQ(screen->server.requests.size(), 1u);
    EXPECT_EQ(screen->server.requests[0], (std::pair<std::size_t, std::size_t>{0, 20}));
    answer();
    EXPECT_FALSE(screen->isRefreshing());
    EXPECT_EQ(screen->rowIds(), listRowRange(20));
    ASSERT_TRUE(screen->moreFooter()) << "a full page brings the footer";

    scrollToEnd();
    EXPECT_TRUE(screen->isLoadMore());
    EXPECT_EQ(screen->server.requests.back(), (std::pair<std::size_t, std::size_t>{20, 20}));
    answer();
    EXPECT_EQ(screen->rowIds(), listRowRange(40));

    // Offset 40 of 45 rows gives a page of 5, which is under the page size of 20, so the reply
    // takes the footer away.
    scrollToEnd();
    answer();
    EXPECT_EQ(screen->rowIds(), listRowRange(45));
    EXPECT_EQ(screen->moreFooter(), nullptr) << "a short page removes the footer";
    const auto asked = screen->server.requests.size();
    scrollToEnd();
    EXPECT_EQ(screen->server.requests.size(), asked) << "nothing more loads";
}

TEST_F(ListPagingTest, PullingReplacesTheRows) {
    screen->beginingRefresh();
    answer();
    scrollToEnd();
    answer();
    ASSERT_EQ(screen->dataArray().size(), 40u);
    // The table is still at the end of 40 rows. A pull of 120 passes the top edge only when it
    // starts from offset 0.
    table->setContentOffset({0, 0});
    pullToRefresh();
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_EQ(screen->server.requests.back().first, 0u);
    answer();
    EXPECT_EQ(screen->rowIds(), listRowRange(20));
    EXPECT_EQ(table->contentInset().top, 0) << "the header gave its inset back";
}

TEST_F(ListPagingTest, RefreshDuringALoadWaitsForItAndNoRowIsLostOrDoubled) {
    screen->beginingRefresh();
    answer();
    scrollToEnd();
    answer();
    scrollToEnd();  // asks for rows 40…
    ASSERT_TRUE(screen->isLoadMore());
    table->setContentOffset({0, 0});
    pullToRefresh();  // while the page is on its way
    EXPECT_FALSE(screen->isRefreshing()) << "the refresh waits";
    // The three requests are the first load and the pages at 20 and 40; the pull has added none.
    EXPECT_EQ(screen->server.requests.size(), 3u);
    answer();  // the page arrives, then the refresh starts
    EXPECT_EQ(screen->server.requests.size(), 4u);
    EXPECT_EQ(screen->server.requests.back().first, 0u);
    EXPECT_TRUE(screen->isRefreshing());
    answer();
    // The late page brought the list to 45 rows and removed the footer. The refresh then replaces
    // them with 20 and, its page being full, puts the footer back, which the next scroll needs.
    EXPECT_EQ(screen->rowIds(), listRowRange(20));
    scrollToEnd();
    answer();
    EXPECT_EQ(screen->rowIds(), listRowRange(40)) << "paging goes on from the new first page";
}

TEST_F(ListPagingTest, LoadMoreDuringARefreshDoesNotStart) {
    screen->beginingRefresh();
    answer();
    pullToRefresh();
    ASSERT_TRUE(screen->isRefreshing());
    scrollToEnd();
    EXPECT_FALSE(screen->isLoadMore());
    EXPECT_EQ(screen->server.requests.size(), 2u) << "no page asked for while refreshing";
    answer();
    EXPECT_EQ(screen->rowIds(), listRowRange(20));
}

TEST_F(ListPagingTest, EndingARequestEndsOnlyTheControlThatRan) {
    screen->beginingRefresh();
    answer();
    scrollToEnd();
    ASSERT_TRUE(screen->isLoadMore());
    // Ends the load by hand while the reply is pending. No answer() follows, so that reply cannot
    // change the footer during the checks below.
    screen->afterRequstBeforeReloadData();
    EXPECT_FALSE(screen->isLoadMore());
    EXPECT_FALSE(screen->isRefreshing());
    screen->endRefreshingWithNoMoreData();
    EXPECT_EQ(screen->moreFooter()->state(), RefreshState::NoMoreData);
    screen->removeFooterView();
    EXPECT_EQ(screen->moreFooter(), nullptr);
    screen->endingLoadMore();  // no footer: nothing
    EXPECT_FALSE(screen->isLoadMore());
}

TEST_F(ListPagingTest, ShotOfAListLoadingMore) {
    screen->beginingRefresh();
    answer();
    scrollToEnd();
    EXPECT_FALSE(writeViewShot(window, "list_loading_more").empty());
    answer();
    table->setContentOffset({0, 0});
    table->beginDragging();
    // Held at -60 without letting go, so the shot shows the pull itself; releasing it then gives
    // the refreshing shot.
    table->dragTo({0, -60});
    EXPECT_FALSE(writeViewShot(window, "list_pulling").empty());
    table->endDragging({});
    EXPECT_FALSE(writeViewShot(window, "list_refreshing").empty());
}

}  // namespace
