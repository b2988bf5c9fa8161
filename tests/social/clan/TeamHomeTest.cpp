// The team home against the loopback community and esports servers: what
// each viewer gets, the follow codes, the unread badge, gifts' charm, the
// pages' loads (refused and failed ones included) and the header's texts.
#include <gtest/gtest.h>

#include "UserListTestSupport.h"
#include "99_im/msgcenter/OVNoReadBadge.h"
#include "community/OVPostApiData.h"
#include "community/model/OVBattleModel.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/clan/OVClanContainerViewController.h"
#include "social/clan/OVClanDataViewController.h"
#include "social/clan/OVClanDynamicsViewController.h"
#include "social/clan/OVClanFollowCache.h"
#include "social/clan/OVClanHeaderView.h"
#include "social/clan/OVClanHonorCell.h"
#include "social/clan/OVClanMemberViewController.h"
#include "support/PixelProbe.h"
#include "support/ViewShots.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetSendView.h"
#include "userhome/host/OVTweetFavorGiftView.h"
#include "web/OVHostHtmlVC.h"

namespace {

// Runs the team home page against loopback servers whose default answers SetUp installs: detail
// 12-3, members 12-4, posts 12-2, followed uids 12-9 and an empty esports reply. A page test
// overrides the replies it cares about, signs in as a visitor (42) or as the team itself (900)
// where that matters, opens the page with openClan and reads the page, its header or its child
// pages. The follow state passes between server, shared cache, model and header, so the cache is
// reset around each of these tests. The last two tests check text formatting without a page.
constexpr std::int64_t kClanUid = 900;

Value clanReply(Value data, std::int64_t code = 0) { return Value{{"code", code}, {"msg", ""}, {"data", std::move(data)}}; }

// The default 10 fans are the base for the follow cases: 11 after a follow, 9 after an unfollow.
Value clanDetail(std::int64_t fans = 10, std::int64_t charm = 20) {
    return Value{{"uid", kClanUid}, {"username", "星河战队"}, {"icon", ""}, {"fans", fans},
                 {"charm", charm},  {"info", "一支队伍"},   {"medal", Value::array()}};
}

Value clanMembers(int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(Value{{"uid", 500 + i}, {"nickname", "队员" + std::to_string(i)}, {"avatar", ""}, {"remark", ""}});
    }
    return clanReply(std::move(list));
}

class TeamHomeTest : public userhometest::UserListTest {
protected:
    void SetUp() override {
        UserListTest::SetUp();
        OVClanFollowCache::resetSharedInstanceForTesting();
        server.on("V2", "12-3", clanReply(clanDetail()));
        server.on("V2", "12-4", clanMembers(5));
        server.on("V2", "12-2", clanReply(Value::array()));
        server.on("V2", "12-9", clanReply(Value::array()));
        esports.reply("POST", "/api/graphql",
                      {200, "application/json", R"({"data":{"matches":[],"glorys":[]}})"});
    }
    void TearDown() override {
        OVClanFollowCache::resetSharedInstanceForTesting();
        UserListTest::TearDown();
    }

    // The model carries nothing but the uid, so the name, figures and members on the page come
    // from the replies. The main-home flag is set before show() so that the page has it when it
    // appears.
    Ref<OVClanContainerViewController> openClan(bool mainHome = false) {
        auto team = New<OVBattleModel>();
        team->uid = kClanUid;
        auto page = OVClanContainerViewController::initWithTeamModel(team);
        page->setIsMainHome(mainHome);
        show(page);
        pump();
        return page;
    }
    // The last action is taken as the confirming one, and the alert is then dismissed so that the
    // page has nothing presented when the test goes on. A failed ASSERT here leaves just this
    // helper; the calling test continues.
    void confirmAlertOn(const Ref<UIViewController>& page) {
        auto alert = std::dynamic_pointer_cast<UIAlertController>(page->presentedViewController());
        ASSERT_TRUE(alert);
        alert->actions().back()->perform();
        page->dismissViewControllerAnimated(false);
    }
};


TEST_F(TeamHomeTest, EachViewerGetsItsOwnBars) {
    struct Case {
        std::int64_t signedIn;
        bool mainHome;
        std::string title;
        bool actionBar;
        bool messageButton;
    };
    // A visitor sees the team's name and the action bar. The team itself sees 我 and no action bar,
    // and as main home it also gets the message button and the send view.
    const Case cases[] = {
        {42, false, "星河战队", true, false},
        {kClanUid, false, "我", false, false},
        {kClanUid, true, "我", false, true},
    };
    for (const auto& c : cases) {
        signInCommunity(c.signedIn);
        auto page = openClan(c.mainHome);
        EXPECT_EQ(page->title(), c.title) << c.signedIn;
        EXPECT_EQ(page->favorGiftView()->superview() != nullptr, c.actionBar) << c.signedIn;
        EXPECT_EQ(!page->clanHeaderView()->messageBtn()->isHidden(), c.messageButton) << c.signedIn;
        EXPECT_EQ(page->sendView()->superview() != nullptr, c.mainHome) << c.signedIn;
        EXPECT_EQ(page->clanHeaderView()->memberArray().size(), 5u);
        EXPECT_EQ(page->clanHeaderView()->nameLabel()->text(), "星河战队");
    }
}

// A white bar: the chosen page's title blue over a blue stripe, the others grey.
TEST_F(TeamHomeTest, TheBarMarksThePageWithAStripe) {
    auto page = openClan();
    const auto bar = page->segmentControl();
    ASSERT_TRUE(bar);
    writeViewShot(window, "team-home-bar");
    const auto frames = bar->segmentFrames();
    ASSERT_EQ(frames.size(), 3u);
    for (const int chosen : {0, 2}) {
        SCOPED_TRACE(chosen);
        bar->setSelectedSegmentIndex(chosen);
        const auto image = renderedAlone(bar);
        // Exactly one segment may carry the stripe, so a stripe left behind by the former choice
        // fails here.
        EXPECT_EQ(stripedSegments(image, frames, 0x36a6fa), std::vector<int>{chosen});
        const int other = chosen == 0 ? 1 : 0;
        // The bottom 4 points are cut off so that the stripe's blue cannot pass for a blue title.
        EXPECT_GT(pixelsNear(image, CGRect{frames[chosen].minX(), 0, frames[chosen].width(), frames[chosen].height() - 4},
                             0x36a6fa),
                  0);
        EXPECT_GT(pixelsNear(image, CGRect{frames[other].minX(), 0, frames[other].width(), frames[other].height() - 4},
                             0x666666, 40),
                  0);
    }
}

TEST_F(TeamHomeTest, OpeningAHomeReloadsTheFollowedTeams) {
    signInCommunity(42);
    server.on("V2", "12-9", clanReply(Value::array({kClanUid})));
    auto page = openClan();
    EXPECT_EQ(server.count("V2", "12-9"), 1u);
    EXPECT_TRUE(OVClanFollowCache::instance()->isFollowedWithUid(kClanUid));
    // The detail that arrived after the list is marked from it.
    page->loadClanDetail();
    pump();
    EXPECT_TRUE(page->teamModel()->is_follow);
}

TEST_F(TeamHomeTest, FollowCodesSetTheStateAndCountOnlyRealChanges) {
    struct Case {
        bool followedBefore;
        std::int64_t code;
        bool followedAfter;
        std::int64_t fansAfter;
    };
    // Code 0 flips the state and moves the fans from 10 to 11 or 9. 20001 ends as followed from
    // either side and 20002 as not followed, both with the count left at 10. 30000 changes
    // nothing.
    const Case cases[] = {
        {false, 0, true, 11},      {false, 20001, true, 10}, {false, 30000, false, 10},
        {true, 0, false, 9},       {true, 20002, false, 10}, {true, 20001, true, 10},
    };
    signInCommunity(42);
    for (const auto& c : cases) {
        // The cache outlives the previous case's page, so its list is emptied first; a uid
        // followed in that case would otherwise still be there.
        OVClanFollowCache::instance()->setUidsArray(std::vector<std::int64_t>{});
        server.on("V2", "12-9", clanReply(c.followedBefore ? Value::array({kClanUid}) : Value::array()));
        auto page = openClan();
        ASSERT_EQ(page->teamModel()->is_follow, c.followedBefore);
        // The request depends on the state before the tap: 1-3 when the team is followed, 1-1 when
        // it is not.
        server.on("V2", c.followedBefore ? "1-3" : "1-1", Value{{"code", c.code}, {"msg", ""}});
        page->didTapStar();
        confirmAlertOn(page);
        pump();
        EXPECT_EQ(page->teamModel()->is_follow, c.followedAfter) << c.code;
        EXPECT_EQ(page->teamModel()->fans, c.fansAfter) << c.code;
        EXPECT_EQ(OVClanFollowCache::instance()->isFollowedWithUid(kClanUid), c.followedAfter) << c.code;
        EXPECT_EQ(page->clanHeaderView()->fansLabel()->text(), OVClanHeaderView::fansText(c.fansAfter));
    }
}

TEST_F(TeamHomeTest, BadgeIsTheSumOfBothUnreadCounts) {
    signInCommunity(kClanUid);
    auto page = openClan(true);
    page->messageNoReadHasTotalChange(7);
    EXPECT_EQ(page->unreadTotal(), 7 + OVTweetMessageTool::sharedInstance()->getNoReadTotal());
    // The new message count replaces the old one: after 7 and then 2 the total is 2 plus the tweet
    // count, not 9 plus it.
    page->messageNoReadHasTotalChange(2);
    EXPECT_EQ(page->unreadTotal(), 2 + OVTweetMessageTool::sharedInstance()->getNoReadTotal());
}

TEST_F(TeamHomeTest, ScannedPlainTextShowsAsTextNotMarkup) {
    signInCommunity(kClanUid);
    auto page = openClan(true);
    page->routeScannedText("<b>星河</b>");
    auto web = std::dynamic_pointer_cast<OVHostHtmlVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->htmlStr(), OVHostHtmlVC::pageShowingText("<b>星河</b>"));
    // The scanned tags must have been escaped; a raw "<b>" in the page would be rendered as
    // markup.
    EXPECT_EQ(web->htmlStr().find("<b>"), std::string::npos);
}

TEST_F(TeamHomeTest, DynamicsFillOnlyFromAcceptedReplies) {
    signInCommunity(42);
    // The refused reply (code 10001) still carries a post, so the empty list below shows that the
    // code decides and not the presence of data.
    server.on("V2", "12-2", clanReply(Value::array({Value{{"id", 1}, {"uid", kClanUid}, {"content", "开赛"}}}), 10001));
    auto page = openClan();
    auto dynamics = std::dynamic_pointer_cast<OVClanDynamicsViewController>(page->controllers()[0]);
    ASSERT_TRUE(dynamics);
    // A refusal still counts as a finished load, although no post is taken from it.
    EXPECT_TRUE(dynamics->hasLoadTweet());
    EXPECT_TRUE(dynamics->tweets().empty());
    // A failed first answer shows the empty row at once.
    server.http().reply("POST", "/agorix.php/api", {500, "text/plain", ""});
    dynamics->refreshTweet();
    pump();
    EXPECT_EQ(dynamics->tableView()->numberOfRowsInSection(0), 1);
}

TEST_F(TeamHomeTest, DataTabPreviewsThreeAndKeepsItsTeamOnAnEmptyDetail) {
    signInCommunity(42);
    auto page = openClan();
    auto data = std::dynamic_pointer_cast<OVClanDataViewController>(page->controllers()[2]);
    ASSERT_TRUE(data);
    // One title row plus three of the five members; the full list stays in memberArray.
    EXPECT_EQ(data->tableView()->numberOfRowsInSection(1), 4);
    EXPECT_EQ(data->memberArray().size(), 5u);
    // An accepted reply with null data must not replace the team, so section 0 still has its two
    // rows.
    server.on("V2", "12-3", clanReply(Value()));
    data->loadBattleInfo();
    pump();
    ASSERT_TRUE(data->teamModel());
    EXPECT_EQ(data->tableView()->numberOfRowsInSection(0), 2);
    // The members' title opens the whole list.
    page->setChildViewControllerWithCurrentIndex(2);
    data->tableViewDidSelectRowAtIndexPath(*data->tableView(), NSIndexPath(1, 0));
    auto members = std::dynamic_pointer_cast<OVClanMemberViewController>(page->navigationController()->topViewController());
    ASSERT_TRUE(members);
    EXPECT_EQ(members->memberArray().size(), 5u);
}

TEST(ClanHeaderTextTest, FiguresSwitchToTenThousandsAbove10000) {
    struct Case {
        std::int64_t value;
        std::string fans;
        std::string charm;
    };
    // The switch comes strictly above 10000: 10001 / 10000 shows as 1.0, and 123456 / 10000 =
    // 12.3456 shows as 12.3. The plain charm text has a leading space and one after the colon,
    // which the 万 form lacks.
    const Case cases[] = {
        {10000, "粉丝:10000 |", " 魅力值: 10000"},
        {10001, "粉丝:1.0万 |", "魅力值:1.0万"},
        {123456, "粉丝:12.3万 |", "魅力值:12.3万"},
        {25000, "粉丝:2.5万 |", "魅力值:2.5万"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVClanHeaderView::fansText(c.value), c.fans);
        EXPECT_EQ(OVClanHeaderView::charmText(c.value), c.charm);
    }
}

TEST(ClanHonorCellTest, MissingPartsLeaveTheirBlanks) {
    auto honour = New<OVEsportTeamHonorModel>();
    // This moment is 16:00 UTC on the day before, so formatting it in UTC would print the previous
    // day.
    honour->dateTime = 1467302400;  // 2016-07-01 in UTC+8
    // Two blanks precede the title and two the rank; with both missing, all four remain at the
    // end.
    EXPECT_EQ(OVClanHonorCell::honorText(honour), "2016-07-01    ");
    honour->title = "春季赛";
    honour->rank = "冠军";
    EXPECT_EQ(OVClanHonorCell::honorText(honour), "2016-07-01  春季赛  冠军");
}

}  // namespace
