// The collected threads against the fake community server: paging by twenty,
// the empty view, failed refreshes that keep the rows, and cancelling a
// collection, also while a refresh reorders the rows.
#include "CommunityTestSupport.h"

#include "community/model/OVPostCollectModel.h"
#include "community/model/OVPostListPostModel.h"
#include "community/OVPostNotifyManager.h"
#include "list/OVMoreFooter.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "userhome/collect/OVPostCollectListViewController.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "support/TestEnvironment.h"

namespace {

// The thread id is always 1000 above the collection id, so code that mixes up the two finds
// nothing: favid 6 belongs to thread 1006.
Value collectItem(std::int64_t favid) {
    return Value{{"favid", favid},      {"id", 1000 + favid}, {"idtype", "tid"},
                 {"subject", "收藏" + std::to_string(favid)}, {"username", "青石"},
                 {"createTime", 1700000000}, {"replies", 1}, {"recommend_add", 2}};
}

// An empty list of favids still gives code 0 with an empty array, which is a successful answer
// without rows and not a failure.
Value collectPage(const std::vector<std::int64_t>& favids) {
    Value data = Value::array();
    for (auto favid : favids) data.push_back(collectItem(favid));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

std::vector<std::int64_t> favidsFrom(std::int64_t first, std::int64_t count) {
    std::vector<std::int64_t> ids;
    for (std::int64_t i = 0; i < count; ++i) ids.push_back(first + i);
    return ids;
}

class CollectListTest : public communitytest::CommunityTest {
protected:
    // Held by the fixture so that the window and page outlive open(). A second open() in the same
    // test replaces both.
    Ref<UIWindow> window;
    Ref<OVPostCollectListViewController> page;

    void open() {
        page = New<OVPostCollectListViewController>();
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UINavigationController>(page));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    std::vector<std::int64_t> shownFavids() const {
        std::vector<std::int64_t> ids;
        for (const auto& collect : page->collects()) ids.push_back(collect->favid);
        return ids;
    }
    // The count alone is not enough: the rows can already have the wanted number while a refresh
    // is still running, and the next step would then run into it.
    void waitForRows(std::size_t n) {
        testenv::waitFor([&] { return page->collects().size() == n && !page->isRefreshing(); });
    }
    // Without a HUD this gives an empty string, so a wait on the text just goes on until the HUD
    // appears.
    std::string tip() {
        auto hud = ProgressHUD::HUDForView(page->view());
        return hud ? hud->labelText() : std::string();
    }
};


TEST_F(CollectListTest, PagesByTwentyAndEndsOnAShortPage) {
    signInCommunity(42);
    // The answer depends on the offset: start 0 gives favids 1 to 20, and a later start gives an
    // empty page.
    server.on("V1.2", "7-4", [](const testsupport::CommunityRequest& request) {
        const auto start = request.params.value("start", Value(0)).get<std::int64_t>();
        return collectPage(favidsFrom(start + 1, start == 0 ? 20 : 0));
    });
    open();
    waitForRows(20);
    EXPECT_EQ(server.last("V1.2", "7-4")->params.value("limit", Value()), Value(20));
    ASSERT_TRUE(page->moreFooter());
    page->moreFooter()->beginRefreshing();
    // The request count shows that the second page was asked for, and the flag that its answer has
    // been handled. The flag alone could already be false before the load began.
    testenv::waitFor([&] { return server.count("V1.2", "7-4") >= 2 && !page->isLoadMore(); });
    EXPECT_EQ(server.last("V1.2", "7-4")->params.value("start", Value()), Value(20));
    // The first page was full, 20 of 20, and kept the footer; 0 of 20 ends the paging and removes
    // it.
    EXPECT_FALSE(page->moreFooter());
    EXPECT_EQ(page->collects().size(), 20u) << "an empty later page leaves the rows";
}

TEST_F(CollectListTest, AnEmptyRefreshShowsTheEmptyViewAndAFailedOneKeepsTheRows) {
    signInCommunity(42);
    server.on("V1.2", "7-4", collectPage({}));
    open();
    // Waits on the request count because the rows number zero both before and after this answer.
    testenv::waitFor([&] { return server.count("V1.2", "7-4") >= 1 && !page->isRefreshing(); });
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "亲,您还没有收藏帖子哟");
    EXPECT_FALSE(page->moreFooter());

    server.on("V1.2", "7-4", collectPage({1, 2}));
    page->beginingRefresh();
    waitForRows(2);
    EXPECT_EQ(page->tableView()->backgroundView(), nullptr);

    // This is the third list request. Its answer has no data, so rows 1 and 2 from the second one
    // must stay. The tip is the general failure text, not the server's "busy".
    server.on("V1.2", "7-4", Value{{"code", 500}, {"msg", "busy"}});
    page->beginingRefresh();
    testenv::waitFor([&] { return server.count("V1.2", "7-4") >= 3 && !page->isRefreshing(); });
    EXPECT_EQ(shownFavids(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(tip(), "请求失败");
}

TEST_F(CollectListTest, CancelRemovesTheCollectionItWasSentForAfterARefresh) {
    signInCommunity(42);
    server.on("V1.2", "7-4", collectPage({1, 2, 3}));
    open();
    waitForRows(3);
    // The cancel of row 1 (favid 2) is answered late; a refresh puts a new
    // collection first meanwhile, so row 1 now holds favid 1.
    server.onHeld("V1.2", "7-2", Value{{"code", 0}, {"msg", ""}});
    // Index 1 means favid 2 at this moment. The page has to remember the collection and not the
    // index, because the rows change before the answer comes.
    page->cancelCollectWithIndex(1);
    // The new page moves favid 2 from index 1 to index 2. Removing by the old index would leave 9,
    // 2, 3 where 9, 1, 3 is expected.
    server.on("V1.2", "7-4", collectPage({9, 1, 2, 3}));
    page->beginingRefresh();
    waitForRows(4);
    testenv::settle();
    // Proves that the cancel is still unanswered after the refresh has finished; otherwise the two
    // would not overlap and the test would show nothing.
    ASSERT_EQ(server.http().heldCount(), 1u);
    server.http().release();
    testenv::settle();
    EXPECT_EQ(page->collects().size(), 3u);
    EXPECT_EQ(server.last("V1.2", "7-2")->params.value("favid", Value()), Value(2));
    EXPECT_EQ(shownFavids(), (std::vector<std::int64_t>{9, 1, 3}));
    EXPECT_EQ(tip(), "取消收藏成功");
}

// Code 10023, whose message says the collection does not exist, counts as success: the row goes
// and the success tip shows. Code 10016 keeps the row and shows the server's message, or the
// general failure text when that message is empty.
TEST_F(CollectListTest, CancelAnswersDecideWhetherTheRowGoes) {
    struct Case {
        Value reply;
        std::vector<std::int64_t> left;
        std::string tip;
    };
    for (const Case& c : std::vector<Case>{
             {Value{{"code", 10023}, {"msg", "抱歉，您指定的收藏不存在"}}, {}, "取消收藏成功"},
             {Value{{"code", 10016}, {"msg", ""}}, {5}, "请求失败"},
             {Value{{"code", 10016}, {"msg", "稍后再试"}}, {5}, "稍后再试"}}) {
        // Each round opens a new page on the same server, so replies set in an earlier round must
        // be replaced.
        signInCommunity(42);
        server.on("V1.2", "7-4", collectPage({5}));
        open();
        waitForRows(1);
        server.on("V1.2", "7-2", c.reply);
        // The request count runs on through the rounds, so each round measures from its own
        // starting value.
        const auto sent = server.count("V1.2", "7-2");
        page->cancelCollectWithIndex(0);
        page->cancelCollectWithIndex(7);  // no such row: nothing sent
        testenv::waitFor([&] { return server.count("V1.2", "7-2") == sent + 1 && tip() == c.tip; });
        EXPECT_EQ(shownFavids(), c.left) << c.tip;
        // The empty view must be there exactly when the last row has gone, so both directions are
        // checked.
        EXPECT_EQ(page->tableView()->backgroundView() == page->noneDataView(), c.left.empty());
    }
}

TEST_F(CollectListTest, TheSwipeAsksFirstAndCancellingSendsNothing) {
    signInCommunity(42);
    server.on("V1.2", "7-4", collectPage({5, 6}));
    server.on("V1.2", "7-2", Value{{"code", 0}, {"msg", ""}});
    open();
    waitForRows(2);
    // Row 1 is favid 6, so favid 5 must be what is left at the end.
    ASSERT_TRUE(page->tableView()->simulateCommitEditing(NSIndexPath::indexPathForRow(1, 0)));
    auto alert = std::dynamic_pointer_cast<UIAlertController>(page->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "确定取消收藏？");
    ASSERT_EQ(alert->actions().size(), 2u);
    // Action 0 backs out and action 1 confirms. Backing out comes first, while the request count
    // is still zero and both rows are there.
    alert->actions()[0]->perform();
    EXPECT_EQ(server.count("V1.2", "7-2"), 0u);
    alert->actions()[1]->perform();
    testenv::waitFor([&] { return page->collects().size() == 1; });
    EXPECT_EQ(shownFavids(), (std::vector<std::int64_t>{5}));
}

TEST_F(CollectListTest, ACounterChangeReachesTheFirstRowOfThatThread) {
    signInCommunity(42);
    server.on("V1.2", "7-4", collectPage({5, 6}));
    open();
    waitForRows(2);
    // The change is matched by thread id: 1006 is the row with favid 6, at index 1. Row 0 keeps
    // the single reply it was loaded with.
    auto changed = New<OVPostListPostModel>();
    changed->tid = 1006;
    changed->replies = 40;
    changed->recommend_add = 41;
    page->postChangedNotify(changed);
    EXPECT_EQ(page->collects()[1]->replies, 40);
    EXPECT_EQ(page->collects()[1]->recommend_add, 41);
    EXPECT_EQ(page->collects()[0]->replies, 1);
}

}  // namespace
