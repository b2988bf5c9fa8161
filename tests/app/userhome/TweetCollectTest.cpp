// The collected micro-blog entries against the fake community server:
// paging by ten, a refused refresh that keeps the rows, a removal answered
// after a refresh reordered the rows, and counts that follow the detail page.
#include "CommunityTestSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/model/OVTweetStoreModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/NSNotificationCenter.h"
#include "list/OVMoreFooter.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "userhome/collect/OVTweetCollectVC.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "support/TestEnvironment.h"

namespace {

// Runs the collection page in a window against a scripted server, where request 4-4 lists the
// entries and 4-2 removes one. Each test registers its replies first and then calls open, because
// opening the page starts the first load by itself. The replies arrive later, so tests wait for a
// condition before they read the page's models, the recorded requests or the tip on screen.
// Registering a reply again replaces the earlier one, which is how a test changes the server's
// mind halfway.
std::string tweetCollectTestText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// The id runs through the text, the picture address and favid, so rows can be told apart. The
// favid is 500 higher, which keeps it distinct from the id in requests.
Value storedEntry(std::int64_t id) {
    return Value{{"id", id},          {"favid", 500 + id},  {"idtype", "tweet"},
                 {"msg", "动态" + std::to_string(id)},      {"createTime", 1700000000},
                 {"attach_ids", "https://img.example/" + std::to_string(id) + ".jpg|i"},
                 {"username", "青石"}, {"recommend_add", 3}, {"replies", 1}};
}

// With no ids the data is an empty array and not null, which stands for a successful page without
// entries.
Value storePage(const std::vector<std::int64_t>& ids) {
    Value data = Value::array();
    for (auto id : ids) data.push_back(storedEntry(id));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

class TweetCollectTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<OVTweetCollectVC> page;

    void open() {
        page = New<OVTweetCollectVC>();
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UINavigationController>(page));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    std::vector<std::int64_t> shownIds() {
        std::vector<std::int64_t> ids;
        for (const auto& store : page->collects()) ids.push_back(store->id);
        return ids;
    }
    // The row count alone is not enough: it can already match while a refresh is still running, so
    // both conditions are awaited.
    void waitForRows(std::size_t n) {
        testenv::waitFor([&] { return page->dataArray().size() == n && !page->isRefreshing(); });
    }
    // Gives an empty string while no HUD is shown, so it can be polled until a tip appears.
    std::string tip() {
        auto hud = ProgressHUD::HUDForView(page->view());
        return hud ? hud->labelText() : std::string();
    }
};


// The item's attachment string is split by suffix into pictures and audio, and the uid of the
// resulting entry stays 0.
TEST_F(TweetCollectTest, MapsTheCollectedItemOntoATimelineEntry) {
    auto store = New<OVTweetStoreModel>();
    store->id = 8;
    store->msg = "正文";
    store->recommend_add = 3;
    store->replies = 2;
    store->createTime = 1700000000;
    store->attach_ids = "https://img.example/a.jpg|i,https://img.example/b.amr|a";
    store->src_name = "战队";
    store->src_link = "app://x";
    auto tweet = OVTweetCollectVC::tweetModelWithStoreModel(*store);
    EXPECT_EQ(tweet->id, 8);
    EXPECT_EQ(tweet->uid, 0);
    EXPECT_EQ(tweet->content, "正文");
    EXPECT_EQ(tweet->praise_num, 3);
    EXPECT_EQ(tweet->comment_num, 2);
    EXPECT_EQ(tweet->pub_time, 1700000000);
    EXPECT_EQ(tweet->imageUrls, std::optional<std::vector<std::string>>({"https://img.example/a.jpg"}));
    EXPECT_EQ(tweet->audioUrls, std::optional<std::vector<std::string>>({"https://img.example/b.amr"}));
    EXPECT_EQ(tweet->src_link, "app://x");
}

TEST_F(TweetCollectTest, PagesByTenAndARefusedRefreshKeepsTheRows) {
    signInCommunity(42);
    server.on("V2", "4-4", [](const testsupport::CommunityRequest& request) {
        const auto start = request.params.value("start", Value(0)).get<std::int64_t>();
        std::vector<std::int64_t> ids;
        // For start 0 this yields ids 1 to 10. For any other start the upper bound equals start,
        // so the loop does not run and the page is empty.
        for (std::int64_t i = start + 1; i <= start + (start == 0 ? 10 : 0); ++i) ids.push_back(i);
        return storePage(ids);
    });
    open();
    waitForRows(10);
    EXPECT_EQ(server.last("V2", "4-4")->params.value("limit", Value()), Value(10));
    // A full page of ten leaves a footer for loading more. The empty second page, requested from
    // start 10, must then remove it.
    ASSERT_TRUE(page->moreFooter());
    page->moreFooter()->beginRefreshing();
    testenv::waitFor([&] { return server.count("V2", "4-4") >= 2 && !page->isLoadMore(); });
    EXPECT_EQ(server.last("V2", "4-4")->params.value("start", Value()), Value(10));
    EXPECT_FALSE(page->moreFooter());

    // The refused refresh must neither clear the ten rows nor put the empty-state view behind
    // them.
    server.on("V2", "4-4", Value{{"code", 10001}, {"msg", "busy"}});
    page->beginingRefresh();
    testenv::waitFor([&] { return server.count("V2", "4-4") >= 3 && !page->isRefreshing(); });
    EXPECT_EQ(page->dataArray().size(), 10u);
    EXPECT_EQ(page->tableView()->backgroundView(), nullptr);
}

TEST_F(TweetCollectTest, RemovalDropsTheEntryItWasSentForAfterARefresh) {
    signInCommunity(42);
    server.on("V2", "4-4", storePage({1, 2, 3}));
    open();
    waitForRows(3);
    // The removal's reply is held back, so the refresh below can overtake it.
    server.onHeld("V2", "4-2", Value{{"code", 0}, {"msg", ""}});
    page->cancelCollectWithIndex(1);  // entry 2
    // Entry 9 moves everything down by one: index 1 was entry 2 when the removal was sent and is
    // entry 1 now. Deleting by the old index would drop the wrong row; the correct result is 9, 1,
    // 3.
    server.on("V2", "4-4", storePage({9, 1, 2, 3}));
    page->beginingRefresh();
    waitForRows(4);
    testenv::settle();
    // Proves that the removal is still unanswered after the refresh, without which the test would
    // not cover the overlap.
    ASSERT_EQ(server.http().heldCount(), 1u);
    server.http().release();
    testenv::settle();
    EXPECT_EQ(page->dataArray().size(), 3u);
    // The request carries the entry's id, 2, and not its favid, 502.
    EXPECT_EQ(server.last("V2", "4-2")->params.value("id", Value()), Value(2));
    EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{9, 1, 3}));
    EXPECT_EQ(tip(), tweetCollectTestText("Home_cancelCollectSucc"));
}

TEST_F(TweetCollectTest, RemovingTheLastEntryShowsTheEmptyState) {
    // Code 10073 has to remove the row just as success does. Each pass builds its own page and
    // window.
    for (std::int64_t code : {0, 10073}) {
        signInCommunity(42);
        server.on("V2", "4-4", storePage({4}));
        server.on("V2", "4-2", Value{{"code", code}, {"msg", ""}});
        open();
        waitForRows(1);
        ASSERT_TRUE(page->tableView()->simulateCommitEditing(NSIndexPath::indexPathForRow(0, 0)));
        auto alert = std::dynamic_pointer_cast<UIAlertController>(page->presentedViewController());
        ASSERT_TRUE(alert);
        // Choosing cancel first shows that neither the swipe nor the alert sends a request by
        // itself.
        alert->actions()[0]->perform();  // cancel: nothing sent
        const auto sentBefore = server.count("V2", "4-2");
        // The server's count runs on across the passes, so the second one starts with the removal
        // of the first already recorded.
        EXPECT_EQ(sentBefore, code == 0 ? 0u : 1u);
        alert->actions()[1]->perform();
        testenv::waitFor([&] { return page->dataArray().empty() && server.count("V2", "4-2") == sentBefore + 1; });
        EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView()) << code;
        EXPECT_EQ(page->noneDataView()->tip1()->text(), tweetCollectTestText("Home_noneCollectTip"));
        page = nullptr;
        window = nullptr;
    }
}

TEST_F(TweetCollectTest, ARefusedRemovalKeepsTheRowAndShowsWhy) {
    signInCommunity(42);
    server.on("V2", "4-4", storePage({4}));
    server.on("V2", "4-2", Value{{"code", 10016}, {"msg", ""}});
    open();
    waitForRows(1);
    page->cancelCollectWithIndex(0);
    // The server's message is empty here, and the tip shows the general request-failed text.
    testenv::waitFor([&] { return tip() == tweetCollectTestText("hud_requestFail"); });
    EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{4}));
}

TEST_F(TweetCollectTest, CountsFollowTheDetailPageAndKeepTheMeasuredHeight) {
    signInCommunity(42);
    server.on("V2", "4-4", storePage({4, 5}));
    open();
    waitForRows(2);
    // The row heights are stored in the models during the table's layout, so it has to run before
    // the height is read.
    page->tableView()->layoutIfNeeded();
    const float height = page->collects()[1]->cellHeight;
    EXPECT_GT(height, 0);
    auto changed = New<OVTweetUserDynamicModel>();
    changed->id = 5;
    changed->praise_num = 30;
    changed->comment_num = 31;
    // The models are read right after the post without waiting, so the page has to update them
    // while the notification is delivered. Entry 5 is found by its id; entry 4 must keep its count
    // of 3.
    NSNotificationCenter::defaultCenter().post("TweetPraeseOrCommentNumChange", changed);
    EXPECT_EQ(page->collects()[1]->recommend_add, 30);
    EXPECT_EQ(page->collects()[1]->replies, 31);
    EXPECT_EQ(page->collects()[0]->recommend_add, 3);
    // The new counts must not reset the stored height.
    EXPECT_EQ(page->collects()[1]->cellHeight, height);
}

}  // namespace
