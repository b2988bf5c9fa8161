// The fans list: paging by offset, no interleaved pages, follow changes in
// place, the new-fans mark and the way back.
#include <gtest/gtest.h>

#include "UserListTestSupport.h"
#include "community/model/OVTweetUserFansModel.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/RunLoop.h"
#include "medal/OVBaseDefaultCell.h"
#include "support/ViewShots.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVTweetFansVC.h"
#include "support/TestEnvironment.h"

using userhometest::userJson;
using userhometest::userPage;

namespace {

// Keeps the row order and any repeats, so one comparison finds duplicated and misplaced fans.
std::vector<std::int64_t> uidsOf(const OVTweetFansVC& list) {
    std::vector<std::int64_t> out;
    for (const auto& fan : list.fans()) out.push_back(fan->uid);
    return out;
}


class FansListTest : public userhometest::UserListTest {
protected:
    // The uid is set before the list is shown, because the first request already carries it. The
    // pump then lets that first page arrive, so callers start with a loaded list.
    Ref<OVTweetFansVC> open(std::int64_t uid) {
        list = New<OVTweetFansVC>();
        list->setUid(uid);
        list->setTitle("粉丝");
        show(list);
        pump();
        return list;
    }
    // Gives null when the row has no cell or one of another type. Several callers dereference the
    // result at once, so the row must exist.
    Ref<OVBaseDefaultCell> rowAt(NSInteger row) {
        return std::dynamic_pointer_cast<OVBaseDefaultCell>(
            list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    Ref<OVTweetFansVC> list;
};


TEST_F(FansListTest, PagesByOffsetAndFooterFollowsPageSize) {
    signInCommunity(42, "sid-42");
    // Three answers by offset: fans 1 to 20, fans 21 to 40, then an empty page for start 40.
    server.on("V2", "1-7", [](const testsupport::CommunityRequest& r) {
        const auto start = r.params.value("start", 0);
        return start == 0 ? userPage(1, 20) : start == 20 ? userPage(21, 20) : userPage(41, 0);
    });
    open(77);
    auto sent = server.last("V2", "1-7");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.value("uid", 0), 77);
    EXPECT_EQ(sent->params.value("limit", 0), 20);
    EXPECT_EQ(sent->params.value("order", -1), 0);
    EXPECT_EQ(list->fans().size(), 20u);
    EXPECT_TRUE(list->moreFooter());
    EXPECT_FALSE(writeViewShot(window, "fans-list").empty());
    // The first load brings the list to 40 rows. The second asks from 40 and gets nothing, which
    // keeps the rows and removes the footer.
    list->loadMoreFans();
    pump();
    list->loadMoreFans();
    pump();
    EXPECT_EQ(server.last("V2", "1-7")->params.value("start", -1), 40);
    EXPECT_EQ(list->fans().size(), 40u);
    EXPECT_FALSE(list->moreFooter());
    // A refresh goes back to offset 0 and replaces the 40 rows with the first 20; it does not
    // append.
    list->refreshFans();
    pump();
    EXPECT_EQ(server.last("V2", "1-7")->params.value("start", -1), 0);
    EXPECT_EQ(list->fans().size(), 20u);
}

TEST_F(FansListTest, LoadMoreAndRefreshNeverInterleaveIntoDuplicates) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-7", userPage(1, 20));
    open(77);
    ASSERT_EQ(list->fans().size(), 20u);
    // The load-more's page arrives late, after a refresh was asked for.
    server.onHeld(
        "V2", "1-7",
        [](const testsupport::CommunityRequest& r) {
            // Both offsets have an answer, but the second function picks which requests are held
            // back: those with a start other than 0. The load-more waits while a refresh is
            // answered at once.
            return r.params.value("start", 0) == 0 ? userPage(1, 20) : userPage(21, 20);
        },
        [](const testsupport::CommunityRequest& r) { return r.params.value("start", 0) != 0; });
    list->loadMoreFans();
    list->loadMoreFans();  // a second one while the first flies is not sent
    list->refreshFans();
    pump();
    EXPECT_EQ(server.http().heldCount(), 1u);
    server.http().release();
    pump();
    // The opening load, one load-more and the refresh make three. A second load-more sent while
    // the first was under way would make four.
    EXPECT_EQ(server.count("V2", "1-7"), 3u);
    // The late page holds fans 21 to 40. None of them may show after the refresh, and none of the
    // first 20 may appear twice.
    std::vector<std::int64_t> expected;
    for (std::int64_t i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(uidsOf(*list), expected);
    EXPECT_FALSE(list->isLoadingFans());
    EXPECT_EQ(server.http().heldCount(), 0u);
}

TEST_F(FansListTest, FollowStateTogglesInPlaceAndRefusalKeepsIt) {
    signInCommunity(42, "sid-42");
    // Alice starts with relation code 3, which the viewer does not follow yet. The first tap sends
    // 1-1 and the code becomes 2, shown as mutual; the second sends 1-3 and the code returns to 3.
    server.on("V2", "1-7", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({userJson(7, "Alice", 3)})}});
    server.on("V2", "1-1", Value{{"code", 0}, {"msg", ""}});
    server.on("V2", "1-3", Value{{"code", 0}, {"msg", ""}});
    open(42);
    list->tapEachStarImageAtDefaultCell(*rowAt(0));
    pump();
    EXPECT_EQ(server.last("V2", "1-1")->params.value("uid", 0), 7);
    EXPECT_EQ(list->fans()[0]->followtype, 2);
    EXPECT_EQ(rowAt(0)->followState(), OVBaseDefaultCell::FollowState::Mutual);
    list->tapEachStarImageAtDefaultCell(*rowAt(0));
    pump();
    EXPECT_EQ(server.count("V2", "1-3"), 1u);
    EXPECT_EQ(list->fans()[0]->followtype, 3);
    // From here the follow call is refused, so the third tap must leave the code at 3.
    server.on("V2", "1-1", Value{{"code", 10009}, {"msg", "no"}});
    list->tapEachStarImageAtDefaultCell(*rowAt(0));
    pump();
    EXPECT_EQ(list->fans()[0]->followtype, 3);
}

TEST_F(FansListTest, OwnListClearsTheNewFansMarkAnotherDoesNot) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-7", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({userJson(42, "Me", 0)})}});
    auto tool = OVTweetMessageTool::sharedInstance();
    // The mark lives in a shared object, outside any list. The other user's list is opened first,
    // because the viewer's own list clears the mark and would leave nothing to check.
    tool->setHasNewFans(true);
    open(77);
    EXPECT_TRUE(tool->getCurrentHasNewFans());
    EXPECT_TRUE(rowAt(0)->eachImg()->isHidden());  // the viewer's own row
    open(42);
    EXPECT_FALSE(tool->getCurrentHasNewFans());
}

TEST_F(FansListTest, BackPopsWhenPushedAndDismissesWhenPresented) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-7", userPage(1, 1));
    // The same back action has two outcomes: a pushed list is popped to the screen below, and a
    // list that is the root of its own presented navigation controller is dismissed with it.
    auto root = New<UIViewController>();
    auto nav = show(root);
    auto pushed = New<OVTweetFansVC>();
    nav->pushViewController(pushed, false);
    pump();
    pushed->customBackItemClicked();
    testenv::settle();
    EXPECT_EQ(nav->topViewController(), root);

    auto presented = New<OVTweetFansVC>();
    auto presentedNav = New<UINavigationController>(presented);
    root->presentViewController(presentedNav, false);
    pump();
    RunLoop::main().advance(1);
    ASSERT_EQ(root->presentedViewController(), presentedNav);
    ASSERT_EQ(presented->navigationController(), presentedNav);
    // The list must really be presented at this point; otherwise the last check would pass without
    // any dismissal.
    ASSERT_TRUE(presentedNav->presentingViewController());
    presented->customBackItemClicked();
    RunLoop::main().advance(1);
    EXPECT_FALSE(presentedNav->presentingViewController());
}

}  // namespace
