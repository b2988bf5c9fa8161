// The micro-blog timeline against the fake community server: paging by
// offset with the footer armed only after a full page, row heights measured
// once and kept, counts kept in step, failures that keep the list, the empty
// row, and the own page's reaction to entries created and deleted elsewhere.
#include "CommunityTestSupport.h"
#include "TweetTestSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/NSNotificationCenter.h"
#include "list/OVMoreFooter.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "userhome/home/OVTweetSendView.h"
#include "userhome/tweet/OVTweetBaseCell.h"
#include "userhome/tweet/OVTweetPersonalVC.h"
#include "widgets/OVPersonalNoneTweetView.h"

namespace {

using userhometest::timelineEntry;
using userhometest::timelinePage;

class TweetTimelineTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<OVTweetPersonalVC> page;

    Ref<OVTweetPersonalVC> openTimeline(std::int64_t uid) {
        page = New<OVTweetPersonalVC>();
        page->setUid(uid);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UINavigationController>(page));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return page;
    }
    void waitForRequests(std::size_t n) {
        testenv::waitFor([&] { return server.count("V2", "0-4") >= n; });
    }
    void waitForRows(std::size_t n) {
        testenv::waitFor([&] { return page->hasLoadTweet() && page->dataArray().size() == n; });
    }
    NSInteger rows() { return page->tableView()->numberOfRowsInSection(0); }
    CGFloat heightOfRow(NSInteger row) {
        return *page->tableViewHeightForRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(row, 0));
    }
};


TEST_F(TweetTimelineTest, PagesByOffsetAndKeepsMeasuredHeights) {
    signInCommunity(42);
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 13); });
    openTimeline(501);
    waitForRows(10);
    auto first = server.last("V2", "0-4");
    EXPECT_EQ(first->params.value("uid", Value()), Value(501));
    EXPECT_EQ(first->params.value("start", Value()), Value(0));
    EXPECT_EQ(first->params.value("limit", Value()), Value(10));
    EXPECT_TRUE(page->moreFooter()) << "a full page arms the footer";

    // Heights are measured once, with the pinned row for the pinned entry,
    // and then read from the entry.
    auto tweets = page->tweets();
    EXPECT_DOUBLE_EQ(heightOfRow(0), OVTweetBaseCell::cellHeightWithPostModel(tweets[0], 10));
    EXPECT_DOUBLE_EQ(heightOfRow(0) - heightOfRow(1), OVTweetBaseCell::kTopRowHeight);
    EXPECT_EQ(tweets[1]->cellHeight, static_cast<float>(heightOfRow(1)));
    tweets[1]->cellHeight = 321;
    EXPECT_DOUBLE_EQ(heightOfRow(1), 321);

    page->loadMoreTweet();
    waitForRows(13);
    EXPECT_EQ(server.last("V2", "0-4")->params.value("start", Value()), Value(10));
    EXPECT_FALSE(page->moreFooter()) << "a short page ends paging";
    EXPECT_EQ(rows(), 13);
    // Appending keeps what was measured before.
    EXPECT_DOUBLE_EQ(heightOfRow(1), 321);
    EXPECT_EQ(page->tweets()[12]->id, 13);
}

TEST_F(TweetTimelineTest, AShortFirstPageArmsNoFooter) {
    signInCommunity(42);
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 9); });
    openTimeline(501);
    waitForRows(9);
    EXPECT_FALSE(page->moreFooter());
}

TEST_F(TweetTimelineTest, CountChangesReachOnlyTheRowWithThatId) {
    signInCommunity(42);
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 3); });
    openTimeline(501);
    waitForRows(3);
    const CGFloat height = heightOfRow(1);
    auto changed = New<OVTweetUserDynamicModel>();
    changed->id = 2;
    changed->praise_num = 9;
    changed->comment_num = 5;
    NSNotificationCenter::defaultCenter().post("TweetPraeseOrCommentNumChange", changed);
    EXPECT_EQ(page->tweets()[1]->praise_num, 9);
    EXPECT_EQ(page->tweets()[1]->comment_num, 5);
    EXPECT_EQ(page->tweets()[0]->praise_num, 1);
    EXPECT_DOUBLE_EQ(page->tweets()[1]->cellHeight, height) << "the cached height stays";
    changed->id = 99;
    changed->praise_num = 50;
    NSNotificationCenter::defaultCenter().post("TweetPraeseOrCommentNumChange", changed);
    for (const auto& tweet : page->tweets()) EXPECT_NE(tweet->praise_num, 50);
}

TEST_F(TweetTimelineTest, AFailedLoadKeepsTheList) {
    signInCommunity(42);
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 10); });
    openTimeline(501);
    waitForRows(10);
    bool failedOnce = false;
    server.http().handle("POST", "/agorix.php/api", [&](const testsupport::RecordedRequest&) {
        failedOnce = true;
        return testsupport::CannedReply{500, "text/plain", "down"};
    });
    // Pulled up as a person would: the footer's loading ends with the failure.
    page->moreFooter()->beginRefreshing();
    testenv::waitFor([&] { return failedOnce; });
    testenv::waitFor([&] { return !page->isLoadMore(); });
    EXPECT_EQ(page->dataArray().size(), 10u);
    EXPECT_EQ(rows(), 10);
}

TEST_F(TweetTimelineTest, OwnEmptyTimelineShowsOneRowAboveTheComposeBar) {
    signInCommunity(42);
    server.on("V2", "0-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    openTimeline(42);
    EXPECT_EQ(rows(), 0) << "no rows before the first reply";
    testenv::waitFor([&] { return page->hasLoadTweet(); });
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(page->title(), NSBundle_Orvyn::ovLocalizedString("Home_myTweet"));
    EXPECT_TRUE(page->sendView()->superview());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), NSBundle_Orvyn::ovLocalizedString("Home_myNoTweet"));
    EXPECT_DOUBLE_EQ(heightOfRow(0), UIScreen::mainScreen()->bounds().height() - 108);
}

TEST_F(TweetTimelineTest, AnotherUsersPageHasNoBarAndIgnoresCreatedAndDeletedEntries) {
    signInCommunity(42);
    server.on("V2", "0-4", [](const testsupport::CommunityRequest& request) { return timelinePage(request, 2); });
    openTimeline(501);
    waitForRows(2);
    EXPECT_EQ(page->title(), "");
    EXPECT_FALSE(page->sendView()->superview());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), NSBundle_Orvyn::ovLocalizedString("Home_otherNoTweet"));
    auto deleted = New<OVTweetUserDynamicModel>();
    deleted->id = 1;
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfDeleteSucc", deleted);
    EXPECT_EQ(page->dataArray().size(), 2u);
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
    EXPECT_FALSE(page->isRefreshing());
}

TEST_F(TweetTimelineTest, OwnPageDropsTheFirstDeletedEntryById) {
    signInCommunity(42);
    server.on("V2", "0-4", Value{{"code", 0}, {"msg", ""},
                                 {"data", Value::array({timelineEntry(4), timelineEntry(5), timelineEntry(4)})}});
    openTimeline(42);
    waitForRows(3);
    auto deleted = New<OVTweetUserDynamicModel>();
    deleted->id = 4;  // another object than the row: matched by id
    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfDeleteSucc", deleted);
    ASSERT_EQ(page->dataArray().size(), 2u);
    EXPECT_EQ(page->tweets()[0]->id, 5);
    EXPECT_EQ(page->tweets()[1]->id, 4);

    NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
    waitForRequests(2);
}

}  // namespace
