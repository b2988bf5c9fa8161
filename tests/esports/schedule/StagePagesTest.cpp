// The stage-tabbed schedule: its stage pages from the esports fake's stages
// and from a loopback league server's rounds, their header rows, guessing
// links and empty states, the four-team page, and the schedule page that
// shows the last stage and opens the stage pager.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "ScheduleTestSupport.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/schedule/OVESportMatchScheduVC.h"
#include "esports/schedule/OVMatchSchedule16Cell.h"
#include "esports/schedule/OVMatchSchedule16ViewController.h"
#include "esports/schedule/OVMatchSchedule2Cell.h"
#include "esports/schedule/OVMatchSchedule2ViewController.h"
#include "esports/schedule/OVMatchSchedule4Cell.h"
#include "esports/schedule/OVMatchSchedule4ViewController.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "esports/schedule/OVMatchSchedule8ViewController.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "esports/schedule/OVMatchScheduleFinalVC.h"
#include "esports/schedule/OVMatchScheduleHeaderCell.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "esports/schedule/OVMatchScheduleViewController.h"
#include "forum/OVPostMainNoDataView.h"
#include "network/settings/DeploymentSettings.h"
#include "gamedata/OVRplMatchListModel.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"

using scheduletest::group;
using scheduletest::pictureOf;
using scheduletest::team;

namespace {

// The server is created on first use and kept until the process ends, so tests share one port and
// one request log. SetUp has to clear that log for roundsAsked to count a single test's requests.
testsupport::HttpTestServer& stageLeagueServer() {
    static testsupport::HttpTestServer* server = new testsupport::HttpTestServer();
    return *server;
}

// One finished match in the shape of the league server's reply. The ids 3, 7 and 9 come back in
// the guess link that a later test compares, and the reply carries no round id, so a round in that
// link has to come from the page.
std::string stageRoundReply(const std::string& betUrl) {
    Value match = Value::object();
    match["game_id"] = 3;
    match["team1"] = Value::object({{"id", 7}, {"name", "甲队"}, {"logo", ""}});
    match["team2"] = Value::object({{"id", 9}, {"name", "乙队"}, {"logo", ""}});
    match["score1"] = 2;
    match["score2"] = 1;
    match["group"] = "胜者组";
    match["round"] = "(第1轮)";
    match["begin_time"] = 20261219;
    match["win_team"] = 7;
    match["bet_url"] = betUrl;
    match["desc"] = "";
    return Value::object({{"code", 0}, {"data", Value::array({match})}}).dump();
}


class StagePagesTest : public esportstest::EsportsFakeTest {
protected:
    // The address is set before a test body creates its pages, so their league queries go to the
    // loopback server.
    void SetUp() override {
        EsportsFakeTest::SetUp();
        league().clearRequests();
        DeploymentSettings::shared().setString(-1, "kLeagueQueryBaseUrl", league().url("/rpl/"));
    }
    testsupport::HttpTestServer& league() { return stageLeagueServer(); }

    // Puts the page at the root of a new navigation controller and window, then settles, so
    // callers can read rows at once. A second call replaces nav_ and window_; checks on nav_
    // therefore concern the page shown last.
    template <class Page>
    Ref<Page> show(const Ref<Page>& page) {
        nav_ = New<UINavigationController>(page);
        window_ = New<UIWindow>();
        window_->setRootViewController(nav_);
        window_->makeKeyAndVisible();
        testenv::settle();
        return page;
    }
    // The type decides which page the pager builds for a stage: in the pager test below 0, 1 and 2
    // get one, while 5 gets none.
    static Ref<OVEsportScheduModel> stage(const std::string& id, const std::string& name, std::int64_t type) {
        auto s = New<OVEsportScheduModel>();
        s->scheduId = id;
        s->name = name;
        s->type = type;
        return s;
    }
    // The id equals the game_id in stageRoundReply, so a guess link reads game_id=3 for this
    // league.
    static Ref<OVRplMatchListModel> rplLeague() {
        auto l = New<OVRplMatchListModel>();
        l->id = 3;
        l->name = "常规联赛";
        return l;
    }
    // Lists the round ids in the order the server logged the requests. Requests whose body has no
    // round id are skipped, so the result can be shorter than the log.
    std::vector<std::string> roundsAsked() {
        std::vector<std::string> rounds;
        // Matches both a form field, round_id=8, and a JSON member, "round_id": 8, and captures
        // the digits 8. A number in quotes would not match.
        static const std::regex round(R"(round_id"?[:=]\s*(\d+))");
        for (const auto& request : league().requests()) {
            std::smatch m;
            if (std::regex_search(request.body, m, round)) rounds.push_back(m[1]);
        }
        return rounds;
    }

    Ref<UINavigationController> nav_;
    Ref<UIWindow> window_;
};


TEST_F(StagePagesTest, GroupStageFromTheEsportsServerWithItsHeaderRow) {
    // The two times are midnight UTC, which is 08:00 in Shanghai, and lie 1728000 seconds apart.
    // That is 20 days, hence 1 to 21 December in the header.
    auto groupStage = stage("s1", "小组赛", 0);
    groupStage->startTime = "1796083200";
    groupStage->endTime = "1797811200";
    auto page = New<OVMatchSchedule16ViewController>(groupStage);
    page->setShowHeader(true);
    int opened = 0;
    page->setJumpToMoreScheduleBlock([&] { ++opened; });
    show(page);
    auto& table = *page->tableView();
    // With the header shown, section 0 is the header row and section 1 holds one row per group.
    // The assertion stops the test before row 3 is asked for if the groups did not load.
    ASSERT_EQ(page->tableViewNumberOfRowsInSection(table, 1), 4);
    EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(table, NSIndexPath(0, 0)), 50);
    EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(table, NSIndexPath(1, 0)), 120);
    auto header = as<OVMatchScheduleHeaderCell>(page->tableViewCellForRowAtIndexPath(table, NSIndexPath(0, 0)));
    EXPECT_EQ(header->labelTop()->text(), "小组赛");
    EXPECT_EQ(header->labelBottom()->text(), "比赛时间：2026-12-01 至2026-12-21 ");
    header->tapMoreScheduleAction();
    EXPECT_EQ(opened, 1);
    // Rows count from 0, so row 3 is the fourth group and carries the picture for D.
    auto group = as<OVMatchSchedule16Cell>(page->tableViewCellForRowAtIndexPath(table, NSIndexPath(1, 3)));
    EXPECT_EQ(pictureOf(group->groupName()), "match_schedule_D.png");
    EXPECT_EQ(page->segmentTitle(), "小组赛");
}

// An unknown stage id yields no groups, and the empty name makes the page title fall back to its
// built-in text. The header cell is asked for directly, which shows that missing times leave just
// the separator and a missing name hides the top label.
TEST_F(StagePagesTest, GroupStageWithoutHeaderOrGroupsShowsTheEmptyState) {
    auto page = show(New<OVMatchSchedule16ViewController>(stage("no-such-stage", "", 0)));
    EXPECT_TRUE(page->postMainNoneDataView()->superview());
    auto header = as<OVMatchScheduleHeaderCell>(page->tableViewCellForRowAtIndexPath(*page->tableView(), NSIndexPath(0, 0)));
    EXPECT_TRUE(header->labelTop()->isHidden());
    EXPECT_EQ(header->labelBottom()->text(), "比赛时间：至");
    EXPECT_EQ(page->segmentTitle(), "十六强循环赛");
}

TEST_F(StagePagesTest, GroupStageOfALeagueServerLeagueInKeyOrder) {
    // The same one-team list serves the three groups, because the test is about the order of their
    // keys and one score.
    Value teams = Value::array({Value::object({{"id", 1}, {"name", "甲"}, {"logo", ""}, {"score", 6}, {"is_promoted", true}})});
    Value reply = Value::object(
        {{"code", 0},
         {"data", Value::object({{"group_list", Value::object({{"B", teams}, {"A", teams}, {"C", teams}})},
                                 {"duration", "12月1日-12月20日"}})}});
    league().reply("POST", "/rpl/query/queryGroupsInRound", {200, "application/json", reply.dump()});
    // A page built without a stage gets its league through setModel, and that has to happen before
    // show, which settles the load.
    auto page = New<OVMatchSchedule16ViewController>();
    page->setModel(rplLeague());
    show(page);
    EXPECT_EQ(page->matchKeys(), (std::vector<std::string>{"A", "B", "C"}));
    auto header = page->tableViewCellForRowAtIndexPath(*page->tableView(), NSIndexPath(0, 0));
    // For a league server the header is a plain cell showing the reply's duration text as it came,
    // not dates worked out from start and end times.
    EXPECT_EQ(header->textLabel()->text(), "比赛时间：12月1日-12月20日");
    auto first = as<OVMatchSchedule16Cell>(page->tableViewCellForRowAtIndexPath(*page->tableView(), NSIndexPath(1, 0)));
    EXPECT_EQ(first->clanScore(0)->text(), "积分：6");
}

TEST_F(StagePagesTest, EightTeamPageListsMatchesInStartOrder) {
    auto page = New<OVMatchSchedule8ViewController>(stage("s2", "八强赛", 1));
    show(page);
    auto& table = *page->tableView();
    ASSERT_EQ(page->tableViewNumberOfRowsInSection(table, 0), 4);
    // Starting from 0 lets the first row pass, and the less-or-equal check accepts two matches
    // that begin together. Start times are text, so they are turned into numbers before comparing.
    std::int64_t previous = 0;
    for (NSInteger r = 0; r < 4; ++r) {
        auto cell = as<OVMatchSchedule8Cell>(page->tableViewCellForRowAtIndexPath(table, NSIndexPath(0, r)));
        const auto start = std::stoll(cell->esportModel()->startTime);
        EXPECT_LE(previous, start);
        previous = start;
        // The page must take its row height from the cell's own calculation for that match;
        // otherwise the layout and the row would disagree.
        EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(table, NSIndexPath(0, r)),
                  OVMatchSchedule8Cell::cellHeightWithEsportMatch(cell->esportModel()));
    }
}

TEST_F(StagePagesTest, LeagueRoundsKeepTheCreatorsRoundAndGuessWithIt) {
    league().reply("POST", "/rpl/query/queryMatchListInGameRound",
                   {200, "application/json", stageRoundReply("https://bets.example/guess")});
    // Without a round id set this page asks for round 8. The second page gets 4 before it is
    // shown, and that must win over the default both in its query and in the guess link.
    auto eight = New<OVMatchSchedule8ViewController>();
    eight->setModel(rplLeague());
    show(eight);
    auto fourth = New<OVMatchSchedule8ViewController>();
    fourth->setModel(rplLeague());
    fourth->setRoundId(4);
    show(fourth);
    // Exactly two entries also means that each page sent one round query and no repeat.
    EXPECT_EQ(roundsAsked(), (std::vector<std::string>{"8", "4"}));
    EXPECT_EQ(fourth->tableViewHeightForRowAtIndexPath(*fourth->tableView(), NSIndexPath(0, 0)), 120);
    auto cell = as<OVMatchSchedule8Cell>(fourth->tableViewCellForRowAtIndexPath(*fourth->tableView(), NSIndexPath(0, 0)));
    cell->guessButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Not one of the maker's hosts: the plain page, without the signed session.
    auto page = as<OVHostHtmlVC>(nav_->topViewController());
    ASSERT_TRUE(page);
    // The page appends the match to the bet address: league 3 and teams 7 and 9 from the reply,
    // and round 4 from the page itself.
    EXPECT_EQ(page->urlStr(), "https://bets.example/guess?game_id=3&round_id=4&team1=7&team2=9");
}

TEST_F(StagePagesTest, SemiFinalRowsGuessTheirOwnMatchOnTheMakersSignedPage) {
    // A loopback bet address leads to the personal centre page, while the outside host in the test
    // above leads to the plain web page.
    league().reply("POST", "/rpl/query/queryMatchListInGameRound",
                   {200, "application/json", stageRoundReply("http://127.0.0.1/guess/round.html")});
    const std::vector<std::pair<std::int64_t, std::string>> titles = {{4, "四强赛"}, {2, "半决赛"}};
    for (const auto& [round, title] : titles) {
        auto semi = New<OVMatchSchedule2ViewController>();
        semi->setModel(rplLeague());
        semi->setRoundId(round);
        // The title is read before the page is shown, so it must follow from the round id alone
        // and not from a reply.
        EXPECT_EQ(semi->segmentTitle(), title);
        show(semi);
        EXPECT_EQ(semi->tableViewHeightForRowAtIndexPath(*semi->tableView(), NSIndexPath(0, 0)), 215);
        auto cell = as<OVMatchSchedule2Cell>(semi->tableViewCellForRowAtIndexPath(*semi->tableView(), NSIndexPath(0, 0)));
        // The cell has to carry the page's round, since its guess button acts for that row's
        // match.
        EXPECT_EQ(cell->roundId(), round);
        cell->guessButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
        auto page = as<OVPersonalCenterViewController>(nav_->topViewController());
        ASSERT_TRUE(page);
    }
    EXPECT_EQ(roundsAsked(), (std::vector<std::string>{"4", "2"}));
}

TEST_F(StagePagesTest, AGuessWithoutALinkOpensNothing) {
    // An empty bet address must stop a guess in two places: the button is hidden, and guess itself
    // opens nothing.
    league().reply("POST", "/rpl/query/queryMatchListInGameRound", {200, "application/json", stageRoundReply("")});
    auto eight = New<OVMatchSchedule8ViewController>();
    eight->setModel(rplLeague());
    show(eight);
    auto cell = as<OVMatchSchedule8Cell>(eight->tableViewCellForRowAtIndexPath(*eight->tableView(), NSIndexPath(0, 0)));
    EXPECT_TRUE(cell->guessButton()->isHidden());
    // The page's method is called directly because the button is hidden. One controller left on
    // the stack means that nothing was pushed.
    eight->guess(cell->model());
    EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(StagePagesTest, SemiFinalPageHeaderAndFourTeamPage) {
    // The stage has no name, so the header must show the fallback title. This page's header row is
    // 40 high, against 50 on the group page.
    auto semi = New<OVMatchSchedule2ViewController>(stage("s3", "", 2));
    semi->setShowHeader(true);
    show(semi);
    auto& table = *semi->tableView();
    EXPECT_EQ(semi->numberOfSectionsInTableView(table), 2);
    auto header = as<OVMatchScheduleHeaderCell>(semi->tableViewCellForRowAtIndexPath(table, NSIndexPath(0, 0)));
    EXPECT_EQ(header->labelTop()->text(), "半决赛");
    EXPECT_EQ(semi->tableViewHeightForRowAtIndexPath(table, NSIndexPath(0, 0)), 40);
    EXPECT_EQ(semi->tableViewNumberOfRowsInSection(table, 1), 2);
    EXPECT_FALSE(semi->postMainNoneDataView()->superview());

    // The four-team page gets neither a stage nor a model and still lists three rows. A side
    // without a name is drawn as "-".
    auto four = show(New<OVMatchSchedule4ViewController>());
    ASSERT_EQ(four->tableViewNumberOfRowsInSection(*four->tableView(), 0), 3);
    auto cell = as<OVMatchSchedule4Cell>(four->tableViewCellForRowAtIndexPath(*four->tableView(), NSIndexPath(0, 0)));
    EXPECT_EQ(four->tableViewHeightForRowAtIndexPath(*four->tableView(), NSIndexPath(0, 0)), 230);
    EXPECT_EQ(cell->groupNameLabel()->text(), "胜者组");
    EXPECT_EQ(cell->matchtTimeLabel()->text(), "比赛时间：3月19日");
    EXPECT_EQ(cell->pk1SubView()->clan1SubView()->clanName()->text(), "-");
    EXPECT_FALSE(cell->pk2SubView()->matchButton()->isHidden());
}

TEST_F(StagePagesTest, TheScheduleShowsTheLastStageOnceAndItsHeaderOpensThePager) {
    auto league = New<OVEsportGameModel>();
    league->game_id = "g1";
    league->againstPlanUrl = "http://127.0.0.1:1/plan.png";
    auto schedule = New<OVESportMatchScheduVC>();
    schedule->setModel(league);
    int reloads = 0;
    // Counts finished loads. Showing the page causes one, and the two calls below must add just
    // one more, giving 2.
    schedule->reloadIndexStreachView = [&](std::int64_t) { ++reloads; };
    show(schedule);
    // A second load while one is out starts nothing.
    schedule->loadSchedules();
    schedule->loadSchedules();
    testenv::settle();
    EXPECT_EQ(reloads, 2);
    // The word final is special only in class and virtual function declarations, so it is a valid
    // variable name here.
    auto final = as<OVMatchScheduleFinalVC>(schedule->baseVc());
    ASSERT_TRUE(final);
    // Counts the child pages whose view is really on screen. After two loads a leftover page from
    // the first would make this 2.
    std::size_t stagePages = 0;
    for (const auto& child : schedule->childViewControllers()) stagePages += child->view()->superview() ? 1 : 0;
    EXPECT_EQ(stagePages, 1u);
    // The schedule hands out the scroll view of the stage page inside it, so a container that
    // stretches its header follows the list the user moves.
    EXPECT_EQ(schedule->streachScrollView(), final->streachScrollView());
    final->tapMoreScheduleAction();
    auto pager = as<OVMatchScheduleViewController>(nav_->topViewController());
    ASSERT_TRUE(pager);
    ASSERT_EQ(pager->controllers().size(), 4u);
    EXPECT_TRUE(isKindOf<OVMatchSchedule16ViewController>(pager->controllers()[0]));
    EXPECT_TRUE(isKindOf<OVMatchSchedule8ViewController>(pager->controllers()[1]));
    // The semi-finals are a knock-out like the eight-team round: no brackets.
    EXPECT_TRUE(isKindOf<OVMatchSchedule8ViewController>(pager->controllers()[2]));
    EXPECT_TRUE(isKindOf<OVMatchScheduleFinalVC>(pager->controllers()[3]));
    // Nothing settles after the tap, so the view is loaded by hand before the title and the bar
    // button are read.
    pager->loadViewIfNeeded();
    EXPECT_EQ(pager->title(), "赛程");
    EXPECT_TRUE(pager->navigationItem()->rightBarButtonItem());
}

TEST_F(StagePagesTest, ThePagerSortsByTypeAndLeavesOutOtherTypes) {
    // The types arrive as 2, 0, 5, 1. Sorted they are 0, 1, 2, 5, and 5 has no page, which leaves
    // three.
    auto pager = New<OVMatchScheduleViewController>(std::vector<Ref<OVEsportScheduModel>>{
        stage("a", "半决赛", 2), stage("b", "小组赛", 0), stage("c", "表演赛", 5), stage("d", "八强赛", 1)});
    ASSERT_EQ(pager->controllers().size(), 3u);
    EXPECT_TRUE(isKindOf<OVMatchSchedule16ViewController>(pager->controllers()[0]));
    EXPECT_TRUE(isKindOf<OVMatchSchedule8ViewController>(pager->controllers()[1]));
    EXPECT_TRUE(isKindOf<OVMatchSchedule2ViewController>(pager->controllers()[2]));
    pager->loadViewIfNeeded();
    // This pager was given bare stages and no league, and it has no right bar button, unlike the
    // one opened from the schedule above.
    EXPECT_FALSE(pager->navigationItem()->rightBarButtonItem());
    // Built from a league model the pager needs no stage list: it makes five fixed pages, from the
    // group stage to the final.
    auto rounds = New<OVMatchScheduleViewController>(rplLeague());
    std::vector<std::string> titles;
    for (const auto& page : rounds->controllers()) {
        // The cast to a reference throws if a page is not a segment delegate, so the test fails
        // there instead of going on with a null pointer.
        titles.push_back(dynamic_cast<OVSegmentPageViewControllerDelegate&>(*page).segmentTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"十六强循环赛", "八强分组赛", "四强赛", "半决赛", "总决赛"}));
}

}  // namespace
