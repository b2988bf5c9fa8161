// The discovery container (pages, titles, events, no swiping) and the club
// page against a loopback community server: the club list ("12-1") asked
// from init only without stored club accounts, the strip's order and badges,
// refused lists, the timeline's pages ("12-10") and the taps to club homes.
#include <gtest/gtest.h>

#include "DiscoveryTestSupport.h"
#include "community/model/OVBattleModel.h"
#include "core/RunLoop.h"
#include "device/analytics/AnalyticsClient.h"
#include "esports/discovery/OVESportClubVC.h"
#include "esports/discovery/OVEsportFoundVC.h"
#include "esports/discovery/OVEsportNearbyNetBarVC.h"
#include "esports/discovery/OVEsportSchoolCircleVC.h"
#include "esports/discovery/OVInfoClanCell.h"
#include "esports/discovery/OVInfoClanHeaderView.h"
#include "list/OVMoreFooter.h"
#include "social/clan/OVClanContainerViewController.h"
#include "social/clan/OVClanFollowCache.h"
#include "social/nearby/OVLocalCommunityVC.h"
#include "support/TestEnvironment.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"

namespace {

using discoverytest::DiscoveryTest;

// Builds one entry of the club list reply. Only uid, name, logo and sort vary, as these are what
// the tests look at; the sort value decides the place in the strip.
Value club(std::int64_t uid, const std::string& name, const std::string& logo, std::int64_t sort) {
    return Value{{"uid", uid}, {"username", name}, {"icon", ""}, {"logo", logo}, {"sort", sort}, {"fans", 1}};
}

// Ids rise while the publishing times fall, so a page reads from newest to oldest. entries(100,
// 10) gives the ids 100 to 109, with the last time 9 below the first.
Value entries(std::int64_t first, int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(Value{{"id", first + i}, {"uid", 60000}, {"content", "训练赛复盘"}, {"url", ""},
                             {"nickname", "星火"}, {"avatar", ""}, {"pub_time", 1765000000 - i}});
    }
    return list;
}

// Supplies the canned replies for the three requests of the club page. The follow cache is a
// shared instance that outlives a single test, so it is reset on both sides of each one.
class ClubPageTest : public DiscoveryTest {
protected:
    void SetUp() override {
        DiscoveryTest::SetUp();
        // Accounts left by an earlier test would keep a new page from asking for the list in its
        // init, so the cache has to be emptied before any page is made.
        OVClanFollowCache::resetSharedInstanceForTesting();
        // The clubs arrive as 5, 9, 1, which is neither rising nor falling. That lets the tests
        // tell the stored order, kept as received, from the strip's order by sort, which is 9, 5,
        // 1.
        community.on("V2", "12-1", Value{{"code", 0}, {"msg", ""},
                                         {"data", Value::array({club(5, "五号", "", 5), club(9, "九号", "官方", 9),
                                                                club(1, "一号", "新锐", 1)})}});
        community.on("V2", "12-9", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
        // The reply depends on the start asked for: 0 gives a full page of ten with ids from 100,
        // and anything else gives nine. For start 10 the ids run from 110 to 118, so the pages do
        // not overlap.
        community.on("V2", "12-10", [](const testsupport::CommunityRequest& request) {
            const auto start = request.params.value("start", std::int64_t{0});
            return Value{{"code", 0}, {"msg", ""}, {"data", entries(100 + start, start == 0 ? 10 : 9)}};
        });
    }
    void TearDown() override {
        OVClanFollowCache::resetSharedInstanceForTesting();
        DiscoveryTest::TearDown();
    }
};

// The page is never shown here, so the single list request can only come from its construction.
// The stored uids keep the order of the reply.
TEST_F(ClubPageTest, WithoutStoredClubAccountsInitAsksAtOnceAndTheListIsStored) {
    auto page = New<OVESportClubVC>();
    pump();
    EXPECT_EQ(community.count("V2", "12-1"), 1u);
    EXPECT_EQ(OVClanFollowCache::sharedInstance()->clanHosterUids(), (std::vector<std::int64_t>{5, 9, 1}));
    EXPECT_EQ(community.count("V2", "12-10"), 0u) << "the timeline waits for the view";
}

TEST_F(ClubPageTest, WithStoredAccountsOnlyTheViewAsksAndTheStripShowsTheGreatestSortFirst) {
    // Any stored account is enough to hold back the request from init; 77 is not among the clubs
    // of the reply, so it cannot be mistaken for a loaded one.
    OVClanFollowCache::sharedInstance()->setClanHosterUids({77});
    auto page = New<OVESportClubVC>();
    pump();
    // Checked before the page is shown, so the one request counted afterwards must come from the
    // view.
    EXPECT_EQ(community.count("V2", "12-1"), 0u);
    show(page);
    pump();
    EXPECT_EQ(community.count("V2", "12-1"), 1u);
    EXPECT_EQ(community.count("V2", "12-9"), 1u);
    EXPECT_EQ(community.count("V2", "12-10"), 1u);
    std::vector<std::int64_t> order;
    for (const auto& shown : page->clanHeaderView()->dataArray()) order.push_back(shown->uid);
    EXPECT_EQ(order, (std::vector<std::int64_t>{9, 5, 1}));
    EXPECT_EQ(page->tableView()->tableHeaderView(), page->clanHeaderView());
    EXPECT_EQ(page->clanHeaderView()->frame().size.height, 90);
}

TEST_F(ClubPageTest, BadgesFollowTheClubsLogoAndFollowFlag) {
    struct Case {
        const char* logo;
        bool follow;
        const char* text;  // empty: the text is hidden
        bool tinted;
    };
    // The cases cover the choices one by one: the official logo is shown untinted, an empty logo
    // falls back to a default text, another logo is shown tinted, and a followed club hides the
    // text even though its logo is set.
    for (const auto& c : {Case{"官方", false, "官方", false}, Case{"", false, "推荐", true},
                          Case{"新锐", false, "新锐", true}, Case{"官方", true, "", false}}) {
        SCOPED_TRACE(c.logo);
        auto model = New<OVBattleModel>();
        model->name = "星火";
        model->logo = c.logo;
        model->is_follow = c.follow;
        auto cell = New<OVInfoClanCell>(CGRect{0, 0, 45, 70});
        cell->displayData(model);
        EXPECT_EQ(cell->nameLabel()->text(), "星火");
        EXPECT_EQ(cell->logoLabel()->isHidden(), std::string(c.text).empty());
        // For a hidden label the text is left unchecked, since only its being hidden matters.
        if (!std::string(c.text).empty()) {
            EXPECT_EQ(cell->logoLabel()->text(), c.text);
        }
        EXPECT_EQ(cell->badgeTinted(), c.tinted);
    }
}

TEST_F(ClubPageTest, AnEmptyOrRefusedListLeavesTheStripAndTheStoredAccounts) {
    auto page = New<OVESportClubVC>();
    show(page);
    pump();
    ASSERT_EQ(page->arrayClan().size(), 3u);
    // The second reply carries a club along with a code other than 0. If the page looked only at
    // the data, the strip would shrink to that one club, so this shows that the code is respected.
    for (const Value& reply : {Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}},
                               Value{{"code", 10004}, {"msg", "无"}, {"data", Value::array({club(2, "二", "", 2)})}}}) {
        community.on("V2", "12-1", reply);
        page->loadClan();
        pump();
        EXPECT_EQ(page->arrayClan().size(), 3u);
        EXPECT_EQ(page->clanHeaderView()->dataArray().size(), 3u);
        EXPECT_EQ(OVClanFollowCache::sharedInstance()->clanHosterUids(), (std::vector<std::int64_t>{5, 9, 1}));
    }
}

TEST_F(ClubPageTest, TheTimelinePagesByTenFromTheRowCount) {
    auto page = New<OVESportClubVC>();
    show(page);
    pump();
    ASSERT_EQ(page->dataArray().size(), 10u);
    EXPECT_TRUE(page->moreFooter());
    page->loadMoreTweet();
    pump();
    const auto last = community.last("V2", "12-10");
    ASSERT_TRUE(last);
    // The next page starts at the number of rows already held, here 10. The default of -1 makes a
    // missing parameter fail instead of passing for a real value.
    EXPECT_EQ(last->params.value("start", std::int64_t{-1}), 10);
    EXPECT_EQ(last->params.value("limit", std::int64_t{-1}), 10);
    // The first ten rows stay and the nine new ones are added to them.
    EXPECT_EQ(page->dataArray().size(), 19u);
    EXPECT_FALSE(page->moreFooter()) << "nine are a short page";
}

TEST_F(ClubPageTest, AClubOrAnAuthorsAvatarOpensTheClubHome) {
    auto page = New<OVESportClubVC>();
    auto nav = show(page);
    pump();
    // Showing the page may log events of its own; clearing them here lets the check below demand
    // exactly the one event of the tap.
    AnalyticsClient::shared()->clearCalls();
    ASSERT_TRUE(page->clanHeaderView()->clanClickBlock);
    // Calls the selection handler directly, without a touch. The first item is the club with the
    // greatest sort, so the home page must open for uid 9.
    page->clanHeaderView()->collectionViewDidSelectItemAtIndexPath(*page->clanHeaderView()->collectionView(),
                                                                   NSIndexPath(0, 0));
    pump();
    auto home = std::dynamic_pointer_cast<OVClanContainerViewController>(nav->topViewController());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->teamModel()->uid, 9);
    EXPECT_TRUE(home->hidesBottomBarWhenPushed());
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), (std::vector<std::string>{"match_team_click"}));
    // Goes back first, so that the controller found on top after the next jump has to be a newly
    // opened one and not the home of club 9.
    nav->popViewControllerAnimated(false);
    pump();
    page->jumpToUserHomePage(60500);
    pump();
    home = std::dynamic_pointer_cast<OVClanContainerViewController>(nav->topViewController());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->teamModel()->uid, 60500);
    EXPECT_TRUE(home->teamModel()->name.empty()) << "built from the uid alone";
}

TEST_F(ClubPageTest, TouchesOnTheStripsBackgroundPassToTheTable) {
    auto page = New<OVESportClubVC>();
    show(page);
    pump();
    auto strip = page->clanHeaderView();
    // Hit testing works on frames, so the strip has to be laid out before the points are tried;
    // otherwise the cells might not be in place yet.
    strip->layoutIfNeeded();
    // Right of the three clubs, inside the strip: nothing of the strip takes it.
    EXPECT_EQ(strip->hitTest(CGPoint{350, 45}, nullptr), nullptr);
    // On the first club: a cell (or one of its views) takes it.
    EXPECT_NE(strip->hitTest(CGPoint{30, 40}, nullptr), nullptr);
}

// Inherits the club fixture because the container includes the club page, which needs the same
// canned replies and the same cache resets.
class DiscoveryContainerTest : public ClubPageTest {};

TEST_F(DiscoveryContainerTest, FourPagesByTitleLoggingOnlyTheFirstOnTheFirstDisplay) {
    OVClanFollowCache::sharedInstance()->setClanHosterUids({77});
    auto found = New<OVEsportFoundVC>();
    ASSERT_TRUE(found->clubVC());
    // Cleared after the container is built but before it is shown, so the events examined below
    // belong to the first display alone.
    AnalyticsClient::shared()->clearCalls();
    show(found);
    pump();
    const auto& children = found->childViewControllers();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVLocalCommunityVC>(children[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVEsportNearbyNetBarVC>(children[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVEsportSchoolCircleVC>(children[2]));
    EXPECT_EQ(children[3], found->clubVC());
    std::vector<std::string> titles;
    for (const auto& child : children) titles.push_back(child->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"附近玩家", "附近网吧", "高校电竞圈", "职业俱乐部"}));
    std::vector<std::string> discoveryEvents;
    // Other parts may log events during the display too, so only ids that begin with the
    // container's prefix are kept. Exactly one may remain, that of the first page.
    for (const auto& id : AnalyticsClient::shared()->eventIds()) {
        if (id.rfind("event_esport_found_", 0) == 0) discoveryEvents.push_back(id);
    }
    EXPECT_EQ(discoveryEvents, (std::vector<std::string>{"event_esport_found_nearuser"}));
    EXPECT_FALSE(found->contentScrollView()->isScrollEnabled()) << "no swiping between pages";
    EXPECT_FALSE(found->shouldAutorotate());
    EXPECT_EQ(found->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
    // A tap on a title switches the page.
    UITestDriver driver(window);
    // The title of the last page is tapped because its index, 3, differs from the index shown at
    // the start, so a tap without effect would be noticed.
    ASSERT_TRUE(driver.tapText("职业俱乐部"));
    pump();
    EXPECT_EQ(found->selIndex(), 3);
}

// Needs no fixture, as the logging function is static and takes just the index. The values 4 and
// -1 lie right outside the four pages on either side and must log nothing.
TEST(DiscoveryEvents, EachIndexLogsItsEvent) {
    const std::vector<std::pair<std::int64_t, std::vector<std::string>>> cases = {
        {0, {"event_esport_found_nearuser"}}, {1, {"event_esport_found_netbar"}}, {2, {"event_esport_found_school"}},
        {3, {"event_esport_found_club"}},     {4, {}},                            {-1, {}}};
    for (const auto& [index, ids] : cases) {
        AnalyticsClient::shared()->clearCalls();
        OVEsportFoundVC::logSelectionOfIndex(index);
        EXPECT_EQ(AnalyticsClient::shared()->eventIds(), ids) << index;
    }
}

}  // namespace
