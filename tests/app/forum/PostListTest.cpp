// The thread lists against the fake community server: paging by offset, the
// per-list cache (atomic, per user for the own threads), the mended cases
// (deleted threads stay gone, a late cache never replaces a server page, a
// page of duplicates ends paging), the digest rule and the notifications.
#include <gtest/gtest.h>

#include <filesystem>

#include "CommunityTestSupport.h"
#include "ThreadFixtures.h"
#include "community/OVPostNotifyManager.h"
#include "community/model/OVPostListPostModel.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "forum/OVPostDetailViewController.h"
#include "forum/OVPostListViewController.h"
#include "list/OVRefreshHeader.h"
#include "network/http/HTTPOperationQueue.h"
#include "list/OVMoreFooter.h"
#include "storage/NSKeyedArchiver.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "uikit/UIImage.h"
#include "uikit/UITestDriver.h"
#include "device/imagecache/ImageCache.h"
#include "forum/OVPostCellImagesSubView.h"
#include "support/ViewShots.h"
#include "widgets/OVPersonalNoneDataView.h"
#include "support/TestEnvironment.h"

namespace {

// Opens thread lists against a scripted server and follows a page from the request to the rows,
// the table and the cache file that a later screen reads back. Forum lists ask "4-1" and a user's
// own threads ask "4-2", both by offset, and the tests read the listed threads in order.
// Deletions, changes and votes arrive as notifications and are matched by tid. This helper builds
// one thread in the server's form from its tid alone: multiples of three are hot and odd ones are
// digests, so a page mixes marked and plain rows.
Value threadJson(std::int64_t tid) {
    return Value{{"tid", tid},
                 {"fid", 7},
                 {"subject", "话题 " + std::to_string(tid)},
                 {"author", "Lumen"},
                 {"authorid", 100 + tid},
                 {"replies", 1},
                 {"recommend_add", 2},
                 {"heatThread", tid % 3 == 0 ? 1 : 0},
                 {"digest", tid % 2},
                 {"message", Value::array({"内容 " + std::to_string(tid) + " [微笑] http://example.test/t|text",
                                           "http://img.test/" + std::to_string(tid) + ".png|imgUrl"})}};
}

// Numbers the threads upwards from first, so page(21, 5) holds 21 to 25 and does not overlap
// page(1, 20). Asking for the same first again produces pure duplicates.
Value page(std::int64_t first, int count) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) data.push_back(threadJson(first + i));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// Keeps the list's order, so comparing the result also checks the order of the rows.
std::vector<std::int64_t> tidsOf(const OVPostListViewController& list) {
    std::vector<std::int64_t> out;
    for (const auto& post : list.threads()) out.push_back(post->tid);
    return out;
}

// Opens lists in a window of their own. The window is a member so that the screen stays alive
// through the test; opening a second list replaces it.
class PostListTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<OVPostListViewController> open(std::int64_t type, std::int64_t fid) {
        auto list = New<OVPostListViewController>(type);
        // The forum id is set before the window shows the list, because showing it starts the
        // first request, which carries the id.
        list->setFid(fid);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UINavigationController>(list));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return list;
    }
    // Waits for the request to be answered and the rows it brought (prepared
    // on the global queue) to reach the list.
    void settle(std::size_t requests) {
        // Compares with all requests since the test began, so a second screen that sends one
        // request needs 2. A timeout is not reported here and appears as a failed check in the
        // test.
        testenv::waitFor([&] { return server.count() >= requests; });
        pump();
    }
    // Until the replies are in and handed over (however slow the build), then
    // a little more for what their handlers start.
    static void pump() {
        RunLoop::main().runUntil([] { return HTTPOperationQueue::transfersInFlightInProcess() == 0; }, 10.0);
        testenv::settle();
    }
};

TEST_F(PostListTest, FirstPageThenLoadMoreByOffsetAndCacheWritten) {
    signInCommunity();
    server.on("V1.2", "4-1", [](const testsupport::CommunityRequest& r) {
        return r.params.value("start", 0) == 0 ? page(1, 20) : page(21, 5);
    });
    auto list = open(1, 7);
    settle(1);
    ASSERT_EQ(list->threads().size(), 20u);
    auto first = server.last("V1.2", "4-1");
    ASSERT_TRUE(first);
    const Value expected{{"sid", "sid-42"}, {"type", 1}, {"start", 0}, {"limit", 20}, {"fid", 7}};
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(first->params.value(key, Value()), value) << key;
    // All five expected values were found above, so an equal size means that nothing else was
    // sent.
    EXPECT_EQ(first->params.size(), 5u);
    // 20 threads are as many as the limit asked for, so there may be more.
    EXPECT_TRUE(list->moreFooter());
    EXPECT_TRUE(std::filesystem::exists(list->cachePath()));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 20);
    EXPECT_FALSE(writeViewShot(window, "thread-list").empty());

    // The next offset is the number of threads already listed, 20.
    list->getPostListWithNum(20);
    settle(2);
    EXPECT_EQ(server.last("V1.2", "4-1")->params.value("start", -1), 20);
    EXPECT_EQ(list->threads().size(), 25u);
    EXPECT_FALSE(list->moreFooter());  // a short page ends the list
}

TEST_F(PostListTest, APullDuringALoadMoreRunsOnceThePageArrived) {
    signInCommunity();
    // Later pages wait at the server until the test lets them go.
    server.onHeld(
        "V1.2", "4-1",
        [](const testsupport::CommunityRequest& r) {
            // Both pages are full, so the footer stays and only the order of the two loads is
            // tested.
            return r.params.value("start", 0) == 0 ? page(1, 20) : page(21, 20);
        },
        [](const testsupport::CommunityRequest& r) { return r.params.value("start", 0) != 0; });
    auto list = open(1, 7);
    settle(1);
    ASSERT_TRUE(list->moreFooter());
    list->moreFooter()->beginRefreshing();
    // The second request must have reached the server before the pull starts, or there would be no
    // load for the pull to wait for.
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "4-1") == 2; }));
    list->refreshHeader()->beginRefreshing();  // waits for the page on its way
    EXPECT_FALSE(list->isRefreshing());
    server.http().release();
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "4-1") == 3; }));
    EXPECT_EQ(server.last("V1.2", "4-1")->params.value("start", -1), 0);
    pump();
    // The pull's page replaces the list: 20 threads and not the 40 that the two pages had given.
    EXPECT_EQ(list->threads().size(), 20u);
}

TEST_F(PostListTest, ATappedThreadShowsAtOnceAndStaysWhenItsQueryFails) {
    signInCommunity();
    server.on("V1.2", "4-1", page(1, 3));
    // The thread query is held and then answered with an error, so the page has to live on what
    // the list handed over.
    server.onHeld("V1.2", "4-4", Value{{"code", 1}, {"msg", ""}, {"data", Value::array()}});
    auto list = open(1, 7);
    settle(1);
    ASSERT_EQ(list->threads().size(), 3u);
    // Row 1 is the second thread of page(1, 3), which has tid 2.
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(1, 0));
    auto screen = std::dynamic_pointer_cast<OVPostDetailViewController>(list->navigationController()->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tid(), 2);
    // Before "4-4" answers, the page shows the list's item (its own copy).
    ASSERT_TRUE(screen->detailPost());
    EXPECT_EQ(screen->detailPost()->tid, 2);
    EXPECT_EQ(screen->detailPost()->subject, "话题 2");
    // The page must hold an object of its own, so that changing it does not alter the row in the
    // list.
    EXPECT_NE(screen->detailPost(), list->threads()[1]);
    window->layoutIfNeeded();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    // Wait until the query is at the server; releasing before that would let nothing go.
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "4-4") == 1; }));
    server.http().release();
    pump();
    // The error may not clear the thread that is already shown.
    ASSERT_TRUE(screen->detailPost());
    EXPECT_EQ(screen->detailPost()->tid, 2);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
}

TEST_F(PostListTest, TappedPicturesOpenInTheBrowserFromTheTappedOne) {
    signInCommunity();
    server.on("V1.2", "4-1", page(1, 1));
    auto list = open(1, 7);
    settle(1);
    auto picture = UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 200));
    // The second picture is cached only under its thumbnail address, the third under its full one
    // and the first under neither. The browser therefore has to fall back to the thumbnail to
    // count two.
    ImageCache_WebImage::storeImage(picture, OVPostCellImagesSubView::thumbnailURL("http://img.test/b.png"), false);
    ImageCache_WebImage::storeImage(picture, "http://img.test/c.png", false);
    // The tapped index 2 refers to the full list of three. With the first picture left out it has
    // to be mapped to the second of two.
    list->viewImages({"http://img.test/a.png", "http://img.test/b.png", "http://img.test/c.png"}, 2);
    EXPECT_EQ(list->arraysBrowser().size(), 3u);
    UITestDriver driver(window);
    EXPECT_TRUE(driver.findByText("2/2"));  // a.png has not arrived: two pictures, the tapped one shown
    EXPECT_TRUE(driver.tapText("关闭"));
}

TEST_F(PostListTest, PageOfOnlyDuplicatesEndsLoadMore) {
    signInCommunity();
    server.on("V1.2", "4-1", page(1, 20));  // every offset answers the same page
    auto list = open(1, 7);
    settle(1);
    ASSERT_TRUE(list->moreFooter());
    // The page that comes back is full, so its length alone would keep the footer. What ends the
    // list is that it brings no new tid; otherwise offset 20 would be asked for again and again.
    list->getPostListWithNum(20);
    settle(2);
    EXPECT_EQ(list->threads().size(), 20u);
    EXPECT_FALSE(list->moreFooter());
}

TEST_F(PostListTest, CacheShownWhenRefreshFailsAndDeletedThreadStaysGone) {
    signInCommunity();
    server.on("V1.2", "4-1", page(1, 3));
    auto list = open(1, 7);
    settle(1);
    ASSERT_EQ(tidsOf(*list), (std::vector<std::int64_t>{1, 2, 3}));
    auto gone = New<OVPostListPostModel>();
    gone->tid = 2;
    // The deletion has to reach the cache file as well as the rows, since the next screen starts
    // from that file.
    OVPostNotifyManager::postPostDeleteNotifyWithObject(gone);
    EXPECT_EQ(tidsOf(*list), (std::vector<std::int64_t>{1, 3}));

    // From here on the server only fails, so whatever the second screen lists must come from the
    // cache.
    server.on("V1.2", "4-1", Value{{"code", 500}, {"msg", "busy"}});
    auto again = open(1, 7);
    settle(2);
    // A cache that still held thread 2 would bring it back here.
    EXPECT_EQ(tidsOf(*again), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(PostListTest, LateCacheNeverReplacesTheServerPage) {
    signInCommunity();
    server.on("V1.2", "4-1", page(10, 2));
    auto list = open(1, 7);
    settle(1);
    ASSERT_EQ(tidsOf(*list), (std::vector<std::int64_t>{10, 11}));
    auto old = New<OVPostListPostModel>();
    old->tid = 99;
    // Overwrites the cache with a thread the server never sent, so a wrongly applied cache would
    // show up as 99.
    ASSERT_TRUE(NSKeyedArchiver::archiveRootObjects({old}, list->cachePath()));
    // Reads the cache after the server's page is in place, which is the late arrival being tested.
    // The rows are prepared on another queue, so the check below has to wait for pump.
    list->getCacheData();
    pump();
    EXPECT_EQ(tidsOf(*list), (std::vector<std::int64_t>{10, 11}));
}

TEST_F(PostListTest, OwnThreadsCacheBelongsToOneUser) {
    signInCommunity(42, "sid-42");
    server.on("V1.2", "4-2", page(1, 2));
    auto mine = open(10, 0);
    settle(1);
    // The path carries the type, the forum id and the user id, so two users cannot share a file.
    EXPECT_NE(mine->cachePath().find("OVPostListCacheType10_0_u42.plist"), std::string::npos);
    auto sent = server.last("V1.2", "4-2")->params;
    // Only sid, start and limit are sent: for this list the session tells whose threads are
    // wanted, so there is no type or forum id.
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.value("sid", ""), "sid-42");
    EXPECT_EQ(sent.value("start", -1), 0);
    EXPECT_EQ(sent.value("limit", -1), 20);

    signInCommunity(43, "sid-43");
    // The request of the second user fails, so any row on the new screen could only have come from
    // a cache.
    server.on("V1.2", "4-2", Value{{"code", 500}, {"msg", "busy"}});
    auto other = open(10, 0);
    settle(2);
    EXPECT_TRUE(other->threads().empty());  // nothing of user 42
    EXPECT_NE(other->cachePath().find("_u43"), std::string::npos);
}

TEST_F(PostListTest, NotSignedInFailsWithoutSending) {
    server.on("V1.2", "4-2", page(1, 2));
    // Without a signed in user there is no owner to name the file after, so no path is given.
    EXPECT_TRUE(OVPostListViewController::cachePathFor(10, 0).empty());
    auto mine = open(10, 0);
    // Uses pump and not settle, because no request is expected and there is no count to wait for.
    pump();
    EXPECT_EQ(server.count("V1.2", "4-2"), 0u);
    EXPECT_TRUE(mine->threads().empty());
}

TEST_F(PostListTest, DigestListNeedsThreeThreads) {
    signInCommunity();
    server.on("V1.2", "4-1", page(1, 2));
    auto digest = open(2, 7);
    settle(1);
    // The two threads stay in the model, but below three the table shows no rows and puts the hint
    // view behind them.
    EXPECT_EQ(digest->threads().size(), 2u);
    EXPECT_EQ(digest->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(digest->tableView()->backgroundView(), digest->noneDataView());
    EXPECT_NE(digest->noneDataView()->tip1()->text().find("本版精华帖较少"), std::string::npos);
    EXPECT_TRUE(digest->noneDataView()->tip2()->isHidden());
}

TEST_F(PostListTest, ChangesAndVotesFromElsewhere) {
    signInCommunity();
    server.on("V1.2", "4-1", page(1, 2));
    auto list = open(1, 7);
    settle(1);
    // A separate object that shares only the tid with the listed thread, so the new counts have to
    // be copied over to the row.
    auto changed = New<OVPostListPostModel>();
    changed->tid = 2;
    changed->replies = 9;
    changed->recommend_add = 4;
    OVPostNotifyManager::postPostChangedNotifyWithObject(changed);
    EXPECT_EQ(list->threads()[1]->replies, 9);
    EXPECT_EQ(list->threads()[1]->recommend_add, 4);

    auto voted = New<OVPostListPostModel>();
    voted->tid = 1;
    voted->pollInfo = New<OVPostVoteModel>();
    // Option 2 has five votes against one, so it must come first in the sorted options although it
    // was added last.
    for (auto [id, votes] : {std::pair{1, 1}, std::pair{2, 5}}) {
        auto option = New<OVPostVoteOptionModel>();
        option->polloptionid = id;
        option->votes = votes;
        voted->pollInfo->pollOption.push_back(option);
    }
    // A marker height on the listed item itself; the new poll changes how much room the row needs,
    // so it must not survive.
    list->threads()[0]->cellHeight = 300;
    OVPostNotifyManager::postVoteSuccessNotifyWithObject(voted);
    EXPECT_EQ(list->threads()[0]->pollInfo->sortOption()[0]->polloptionid, 2);
    EXPECT_NE(list->threads()[0]->cellHeight, 300);  // to be measured again

    auto stranger = New<OVPostListPostModel>();
    // No listed thread has this tid, so the deletion must leave both rows alone.
    stranger->tid = 555;
    OVPostNotifyManager::postPostDeleteNotifyWithObject(stranger);
    EXPECT_EQ(list->threads().size(), 2u);
}

}  // namespace
