// The thread page against the fake community server: the thread and its
// floors, full and short pages, the filters, the server's refusals, the floor
// notifications and the router opening the page.
#include <gtest/gtest.h>

#include "ThreadFixtures.h"
#include "community/OVPostNotifyManager.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVPostListPostModel.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/imagecache/ImageCache.h"
#include "forum/OVFollowPostCell.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostDetailViewController.h"
#include "uikit/UIImage.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "router/OVAppInnerJumpHelper.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

namespace {

using forumtest::floorPage;
using PostDetailTest = forumtest::ThreadPageTest;

// Drives the thread page against a scripted server and checks the state it keeps. Opening a thread
// sends "4-4" for the thread itself and "5-1" for its floors. The first item of the first floor
// page becomes postFollowModel and the others go to replyArray, so 20 floors give 19 listed rows.
// Answers are registered before the page opens, and settle is given the running total of requests,
// not the number of new ones. Later tests change the answer or hold it back to check filters,
// refusals, notifications and the order of overlapping loads.
TEST_F(PostDetailTest, ThreadThenFullFirstPageThenLoadMoreFromListedPlusOne) {
    signInCommunity();
    answerThread();
    server.on("V1.2", "5-1", [](const testsupport::CommunityRequest& r) {
        // The answer follows the requested offset, so the first request gets floors 1 to 20 and
        // the next one 21 to 40.
        return r.params.value("start", 0) == 0 ? floorPage(1, 20) : floorPage(21, 20);
    });
    auto screen = open(5);
    settle(2);
    ASSERT_TRUE(screen->detailPost());
    ASSERT_TRUE(server.last("V1.2", "4-4"));
    EXPECT_EQ(server.last("V1.2", "4-4")->params.value("tid", Value()), 5);
    const auto first = server.last("V1.2", "5-1");
    ASSERT_TRUE(first);
    // These are the values without any filter. The filter test below sees onlyHost turn to 1 and
    // order turn to 0.
    const Value expected{{"tid", 5}, {"start", 0}, {"limit", 20}, {"order", 1}, {"onlyHost", 0}};
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(first->params.value(key, Value()), value) << key;
    }
    // Has to hold before the pid is read, since a page without floors leaves this null.
    ASSERT_TRUE(screen->postFollowModel());
    EXPECT_EQ(screen->postFollowModel()->pid, 1001);
    EXPECT_EQ(screen->replyArray().size(), 19u);
    EXPECT_TRUE(screen->moreFooter());
    // Section 0 is the thread and section 1 the listed floors, so the first floor adds no row to
    // section 1.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 19);
    UITestDriver driver(window);
    EXPECT_TRUE(driver.findByText("帖子详情"));
    EXPECT_FALSE(writeViewShot(window, "thread-detail").empty());

    // The offset counts the first floor too, though it is not in replyArray: 19 + 1 = 20. Without
    // the added one, floor 20 would be asked for twice.
    screen->getContentWithNum(static_cast<std::int64_t>(screen->replyArray().size()) + 1);
    settle(3);
    EXPECT_EQ(server.last("V1.2", "5-1")->params.value("start", -1), 20);
    // Only the first page gives up an item to postFollowModel; the second adds all of its 20, so
    // 19 + 20 = 39.
    EXPECT_EQ(screen->replyArray().size(), 39u);
    EXPECT_TRUE(screen->moreFooter());  // a full appended page may have more
}

TEST_F(PostDetailTest, ShortPagesRemoveTheFooterAndEmptyDataLeavesNoFirstFloor) {
    struct Case {
        int count;
        std::size_t listed;
        bool firstFloor;
    };
    // Each count is below the limit of 20, so no footer may remain. 19 floors list 18 rows, a
    // single floor is only the first floor, and empty data gives neither a first floor nor rows.
    const Case cases[] = {{19, 18, true}, {1, 0, true}, {0, 0, false}};
    for (const auto& c : cases) {
        signInCommunity();
        answerThread();
        server.on("V1.2", "5-1", floorPage(1, c.count));
        // The server's count runs on across the rounds, so each round waits for two requests more
        // than it found. A fixed 2 would already be met in the second round.
        const std::size_t before = server.count();
        auto screen = open(5);
        settle(before + 2);
        EXPECT_EQ(screen->replyArray().size(), c.listed) << c.count;
        EXPECT_EQ(screen->postFollowModel() != nullptr, c.firstFloor) << c.count;
        EXPECT_FALSE(screen->moreFooter()) << c.count;
    }
}

TEST_F(PostDetailTest, FiltersClearFloorsAndAskAgainButNotWhileLoading) {
    signInCommunity();
    answerThread();
    server.on("V1.2", "5-1", floorPage(1, 5));
    auto screen = open(5);
    settle(2);
    ASSERT_EQ(screen->replyArray().size(), 4u);
    // Turns the filter on, which starts a new first page. The thread in section 0 is not part of
    // what is cleared.
    screen->onlyHostClick();
    EXPECT_TRUE(screen->replyArray().empty());  // cleared at once, the thread stays
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(screen->hostButton()->isSelected());
    // A second tap while the first page is on its way changes nothing.
    screen->onlyHostClick();
    // A plain toggle would have switched the filter off again at the second tap, leaving the
    // button out of step with the request on its way.
    EXPECT_TRUE(screen->onlyHost());
    EXPECT_TRUE(screen->hostButton()->isSelected());
    // Two requests came from opening the page; the third is the filtered first page.
    settle(3);
    EXPECT_EQ(server.last("V1.2", "5-1")->params.value("onlyHost", -1), 1);
    // Tapped only after the filtered page has arrived, since filter taps during a load are
    // ignored.
    screen->invertedClick();
    settle(4);
    EXPECT_EQ(server.last("V1.2", "5-1")->params.value("order", -1), 0);
    EXPECT_EQ(screen->replyArray().size(), 4u);
}

TEST_F(PostDetailTest, RefusalsShowTheServerMessageAndGoneThreadLeaves) {
    signInCommunity();
    server.on("V1.2", "4-4", Value{{"code", 10006}, {"msg", "帖子已删除"}, {"data", Value::array()}});
    auto root = New<UIViewController>();
    window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    // The page is pushed on top of a root page, so that leaving it can be seen as the root coming
    // back to the top.
    auto nav = New<UINavigationController>(root);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto screen = New<OVPostDetailViewController>(5);
    nav->pushViewController(screen, false);
    window->layoutIfNeeded();
    testenv::waitFor([&] { return server.count() >= 1; });
    testenv::settle();
    UITestDriver driver(window);
    EXPECT_TRUE(driver.findByText("帖子已删除"));
    // The page must still be there after 0.5 seconds and gone after 1.5 in total, which places the
    // delay between the two without fixing its exact length.
    RunLoop::main().advance(0.5);
    EXPECT_EQ(nav->topViewController(), screen);  // the message is read first
    RunLoop::main().advance(1.0);
    EXPECT_EQ(nav->topViewController(), root);

    // The same code without a message only tips.
    server.on("V1.2", "4-4", Value{{"code", 10006}, {"msg", ""}, {"data", Value::array()}});
    auto stays = New<OVPostDetailViewController>(6);
    nav->pushViewController(stays, false);
    window->layoutIfNeeded();
    testenv::waitFor([&] { return server.count() >= 2; });
    testenv::settle();
    // Runs the clock by the whole 1.5 seconds after which the first page had left, so a page still
    // on top was not just waiting.
    RunLoop::main().advance(1.5);
    EXPECT_EQ(nav->topViewController(), stays);
    EXPECT_FALSE(stays->detailPost());
}

TEST_F(PostDetailTest, FloorPageFailureKeepsTheList) {
    signInCommunity();
    answerThread();
    server.on("V1.2", "5-1", floorPage(1, 5));
    auto screen = open(5);
    settle(2);
    // Replaces the answer only after the first page has loaded, so there is a list that the
    // failure could damage.
    server.on("V1.2", "5-1", Value{{"code", 3}, {"msg", "太快了"}, {"data", nullptr}});
    // Offset 0 asks for the first page again. A refresh may drop the old floors only once new ones
    // have arrived, so this failed one must leave all four.
    screen->getContentWithNum(0);
    settle(3);
    EXPECT_EQ(screen->replyArray().size(), 4u);
    EXPECT_TRUE(screen->postFollowModel());
    // A failure has to end the loading state as well as a success does; otherwise the page would
    // go on looking busy.
    EXPECT_FALSE(screen->isRefreshing());
}

TEST_F(PostDetailTest, FloorNotificationsRemoveOrRemeasureOnlyListedFloors) {
    signInCommunity();
    answerThread();
    server.on("V1.2", "5-1", floorPage(1, 5));
    auto screen = open(5);
    settle(2);
    auto stranger = New<OVFollowListFollowModel>();
    // No listed floor has pid 99, so the notification must pass without removing a row.
    stranger->pid = 99;
    OVPostNotifyManager::postFollowDeleteNotifyWithObject(stranger);
    EXPECT_EQ(screen->replyArray().size(), 4u);
    auto listed = New<OVFollowListFollowModel>();
    // A fresh model that shares only the pid with the second row: floors are matched by pid, not
    // by object.
    listed->pid = screen->replyArray()[1]->pid;
    OVPostNotifyManager::postFollowDeleteNotifyWithObject(listed);
    ASSERT_EQ(screen->replyArray().size(), 3u);
    for (const auto& floor : screen->replyArray()) EXPECT_NE(floor->pid, listed->pid);

    auto changed = screen->replyArray()[0];
    // A height of 1 is no real measurement, so a larger value afterwards shows that the
    // notification had the floor measured again. Here the notified object is the listed one
    // itself.
    changed->cellHeight = 1;
    OVPostNotifyManager::postFollowChangedNotifyWithObject(changed);
    EXPECT_GT(changed->cellHeight, 1);
}

TEST_F(PostDetailTest, FloorPictureTapOpensTheBrowserOnThatFloorsPictures) {
    signInCommunity();
    answerThread();
    Value floors = floorPage(1, 2);
    // Item 0 becomes the first floor, so item 1 is the one that appears as row 0 of section 1.
    floors["data"][1]["message"] = Value::array({"http://img.test/f1.png|imgUrl", "http://img.test/f2.png|imgUrl"});
    server.on("V1.2", "5-1", floors);
    auto screen = open(5);
    settle(2);
    ASSERT_EQ(screen->replyArray().size(), 1u);
    // 2 by 2 pixels with four bytes each need the 16 bytes given here.
    auto picture = UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 200));
    // Only the second picture is put in the cache, so the first one counts as not yet arrived.
    ImageCache_WebImage::storeImage(picture, "http://img.test/f2.png", false);
    auto cell = std::dynamic_pointer_cast<OVFollowPostCell>(
        screen->tableViewCellForRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(0, 1)));
    // The cast gives null for a cell of another kind, and the handler must have been set by the
    // page before it can be called below.
    ASSERT_TRUE(cell && cell->clickImage);
    cell->clickImage(cell->imagesSubView()->imageUrls(), 1);
    EXPECT_EQ(screen->arraysBrowser(), (std::vector<std::string>{"http://img.test/f1.png", "http://img.test/f2.png"}));
    UITestDriver driver(window);
    // The browser is handed both addresses but counts only the picture it has: the tapped second
    // one is shown as 1 of 1.
    EXPECT_TRUE(driver.findByText("1/1"));
    EXPECT_TRUE(driver.tapText("关闭"));
}

TEST_F(PostDetailTest, APullDuringALoadMoreRunsOnceThePageArrived) {
    signInCommunity();
    answerThread();
    // Later pages wait at the server until the test lets them go.
    server.onHeld(
        "V1.2", "5-1",
        [](const testsupport::CommunityRequest& r) {
            return r.params.value("start", 0) == 0 ? floorPage(1, 20) : floorPage(21, 20);
        },
        [](const testsupport::CommunityRequest& r) { return r.params.value("start", 0) != 0; });
    auto screen = open(5);
    settle(2);
    // Loading more needs a footer and an idle page, so the first page has to be fully handled
    // before the footer is triggered.
    ASSERT_TRUE(testenv::waitFor([&] { return !screen->isRefreshing() && screen->moreFooter(); }));
    screen->moreFooter()->beginRefreshing();
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "5-1") == 2; }));
    screen->refreshHeader()->beginRefreshing();  // waits for the page on its way
    EXPECT_FALSE(screen->isRefreshing());
    // Released only once it is held: a page still on its way would be held after the release.
    ASSERT_TRUE(testenv::waitFor([&] { return server.http().heldCount() == 1; })) << "the second page is held";
    server.http().release();
    // The third request is the postponed pull. It may go out only after the held page was handed
    // over, and it starts at offset 0 again.
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "5-1") == 3; }));
    EXPECT_EQ(server.last("V1.2", "5-1")->params.value("start", -1), 0);
    // The refresh replaces the floors, those of the second page included, so the list is back to
    // the 19 rows of one full page.
    ASSERT_TRUE(testenv::waitFor([&] { return !screen->isRefreshing() && screen->replyArray().size() == 19; }));
}

TEST_F(PostDetailTest, RouterOpensThisScreenForAThreadLink) {
    signInCommunity();
    answerThread();
    server.on("V1.2", "5-1", floorPage(1, 3));
    auto root = New<UIViewController>();
    window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    auto nav = New<UINavigationController>(root);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // The router takes the thread id as text; the page it pushes must hold it as the number 5.
    ASSERT_TRUE(OVAppInnerJumpHelper::jumpToTiebaWithId("5", nav));
    auto screen = std::dynamic_pointer_cast<OVPostDetailViewController>(nav->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tid(), 5);
}

}  // namespace
