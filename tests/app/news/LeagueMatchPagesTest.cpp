// The league ranking page against a loopback league server, its podium and
// the match overview with its two tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "8_db/staticData/OVDBClansLogoService.h"
#include "NewsTestSupport.h"
#include "container/OVNorScrollContainerVC.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "gamedata/OVClansRankModel.h"
#include "news/OVInfoMatchListVC.h"
#include "news/OVInfoMatchOffVC.h"
#include "news/OVInfoMatchPreVC.h"
#include "news/OVInfoMatchRankCell.h"
#include "news/OVInfoMatchRankHeader.h"
#include "news/OVInfoMatchTopCell.h"
#include "news/OVInfoMatchVC.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

// Must equal the path part of kLeagueQueryBaseUrl, set in leagueServer(), followed by the query
// name. A change to one needs the same change in the other, or the canned replies no longer match
// the requests.
constexpr const char* kQuarterPath = "/8001/query/queryClansQuarterRank";
constexpr const char* kYearPath = "/8001/query/queryClansYearRank";

// Starts one server at the first call and keeps it for the whole process: the static pointer is
// never deleted, so the addresses written into the settings stay valid for later tests. The
// settings are written in the same step, which has to happen before a page sends its first
// request.
testsupport::HttpTestServer& leagueServer() {
    static testsupport::HttpTestServer* server = [] {
        auto* s = new testsupport::HttpTestServer();
        DeploymentSettings::shared().setString(-1, "kLeagueQueryBaseUrl", s->url("/8001/"));
        DeploymentSettings::shared().setString(-1, "clanLogoBaseUrl", s->url("/team/"));
        return s;
    }();
    return *server;
}

// Teams "队伍1".."队伍n" with year score 100·k and season score k, logo id
// 900000 + k (not in the local logo table).
std::string rankingReply(int teams, int code = 0) {
    // Starts as an empty list and not as null, so zero teams still gives a reply with "data": [].
    Value data = Value::array();
    for (int k = 1; k <= teams; ++k) {
        Value clan = Value::object();
        clan["id"] = k;
        clan["name"] = "队伍" + std::to_string(k);
        clan["logo_id"] = 900000 + k;
        // The two scores differ for every team, so a test can see which one a page reads: team 4
        // has 400 for the year and 4 for the season.
        clan["score"] = 100 * k;
        clan["quarter_score"] = k;
        data.push_back(clan);
    }
    Value reply = Value::object();
    // A non-zero code does not remove the teams, so a reply can be marked as failed and still
    // carry a full list.
    reply["code"] = code;
    reply["data"] = data;
    return reply.dump();
}

// Pages talk to a real loopback server. Its reference member is set when the fixture is
// constructed, so the server runs and the settings point to it before SetUp and before any page
// exists.
class LeagueMatchPagesTest : public ::testing::Test {
protected:
    testsupport::HttpTestServer& server = leagueServer();
    Ref<OVInfoMatchListVC> page;
    newstest::Shown shown;

    void SetUp() override {
        // The server outlives the single test, so requests recorded by earlier tests are dropped
        // here.
        server.clearRequests();
        // An empty ranking is the default answer; tests that need teams replace it before they
        // refresh.
        answerBoth({200, "application/json", rankingReply(0)});
    }
    void TearDown() override { newstest::settleNetwork(); }

    // Gives the season query (POST) and the year query (GET) the same reply, so a test can switch
    // the period without changing the data.
    void answerBoth(const testsupport::CannedReply& reply) {
        server.reply("POST", kQuarterPath, reply);
        server.reply("GET", kYearPath, reply);
    }
    void open(bool yearRank, std::int64_t league = 0) {
        page = New<OVInfoMatchListVC>();
        // The period and the league are set before the page is shown, so whatever it does on
        // appearing already uses them.
        page->setIsYearRank(yearRank);
        page->setRplGameId(league);
        shown = newstest::showInNavigation(page);
    }
    // Leaves the page ready to be read: the reply is in, the work it put on the main loop has run,
    // and the table is laid out. Reading cells before these steps could show the state from before
    // the refresh.
    void refresh() {
        page->refreshData();
        newstest::settleNetwork();
        RunLoop::main().runDue();
        page->tableView()->layoutIfNeeded();
    }
    // Gives one entry per section, so {1, 1, 4} means three sections and an empty vector means no
    // section at all.
    std::vector<NSInteger> rowsPerSection() {
        std::vector<NSInteger> rows;
        auto table = page->tableView();
        for (NSInteger s = 0; s < table->numberOfSections(); ++s) rows.push_back(table->numberOfRowsInSection(s));
        return rows;
    }
    // Takes the section first, while indexPathForRow takes the row first.
    Ref<UITableViewCell> cellAt(NSInteger section, NSInteger row) {
        return page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section));
    }
};

TEST_F(LeagueMatchPagesTest, SectionsFollowTheNumberOfTeams) {
    struct Case {
        int teams;
        std::vector<NSInteger> rows;
    };
    // Up to three teams fit in the podium row, so there is one section. From the fourth team on, a
    // heading section and a section with the remaining teams follow: 7 teams give 1, 1 and 7 - 3 =
    // 4 rows.
    for (const Case& c : {Case{1, {1}}, Case{3, {1}}, Case{4, {1, 1, 1}}, Case{7, {1, 1, 4}}}) {
        open(false);
        // Set after open() and before refresh(), so the refresh is what brings the teams in, and a
        // new page is used for each case.
        answerBoth({200, "application/json", rankingReply(c.teams)});
        refresh();
        EXPECT_EQ(rowsPerSection(), c.rows) << c.teams << " teams";
        EXPECT_EQ(page->tableView()->backgroundView(), nullptr);
    }
}

TEST_F(LeagueMatchPagesTest, AnEmptyRankingShowsTheNotStartedTip) {
    open(false);
    // No reply is prepared in this test: the empty ranking from SetUp is what the page receives.
    refresh();
    // An empty ranking has no sections, not three sections without rows.
    EXPECT_TRUE(rowsPerSection().empty());
    ASSERT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "比赛尚未开始，暂无排名");
}

TEST_F(LeagueMatchPagesTest, SeasonRankingPostsTheLeagueAndYearRankingAsksPlainly) {
    open(false, 42);
    refresh();
    // Reads the latest request, so it has to follow the refresh of the page in question and be
    // fetched again after the second one.
    auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, kQuarterPath);
    EXPECT_EQ(Value::parse(request->body)["id"].get<std::int64_t>(), 42);
    // This page has the default league 0. For the year ranking, the method and the path are
    // compared, not the body.
    open(true);
    refresh();
    request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, kYearPath);
}

TEST_F(LeagueMatchPagesTest, EachPageShowsTheScoreOfItsPeriod) {
    answerBoth({200, "application/json", rankingReply(4)});
    for (bool year : {false, true}) {
        open(year);
        refresh();
        auto podium = std::dynamic_pointer_cast<OVInfoMatchTopCell>(cellAt(0, 0));
        // Section 2 begins after the podium's three teams, so its row 0 is the fourth team.
        auto fourth = std::dynamic_pointer_cast<OVInfoMatchRankCell>(cellAt(2, 0));
        ASSERT_TRUE(podium) << year;
        ASSERT_TRUE(fourth) << year;
        // Team 1 has a year score of 100 · 1 = 100 and a season score of 1, so the text shows
        // which field was used.
        EXPECT_EQ(podium->firPoint()->text(), year ? "100" : "1");
        EXPECT_EQ(podium->thrName()->text(), "队伍3");
        EXPECT_EQ(fourth->rank()->text(), "4");
        EXPECT_EQ(fourth->name()->text(), "队伍4");
        EXPECT_EQ(fourth->point()->text(), year ? "400" : "4");
        ASSERT_TRUE(std::dynamic_pointer_cast<OVInfoMatchRankHeader>(cellAt(1, 0)));
    }
}

TEST_F(LeagueMatchPagesTest, OneTeamLeavesTheOtherPlacesEmpty) {
    answerBoth({200, "application/json", rankingReply(1)});
    open(false);
    refresh();
    auto podium = std::dynamic_pointer_cast<OVInfoMatchTopCell>(cellAt(0, 0));
    ASSERT_TRUE(podium);
    EXPECT_EQ(podium->firName()->text(), "队伍1");
    // The podium row exists with a single team too; the places without a team get empty texts and
    // no badge picture.
    EXPECT_EQ(podium->secName()->text(), "");
    EXPECT_EQ(podium->thrPoint()->text(), "");
    EXPECT_EQ(podium->secBadge()->image(), nullptr);
}

TEST_F(LeagueMatchPagesTest, ARefreshWithoutTeamsKeepsTheTeamsShown) {
    struct Case {
        const char* what;
        testsupport::CannedReply reply;
    };
    const std::vector<Case> cases = {
        {"no teams", {200, "application/json", rankingReply(0)}},
        {"non-zero code", {200, "application/json", rankingReply(5, 1)}},
        {"server error", {500, "text/plain", "down"}},
        {"broken body", {200, "application/json", "{\"code\":0,\"data\":[{\"name\":"}},
        {"data not a list", {200, "application/json", R"({"code":0,"data":"x"})"}},
    };
    // Every case starts with a new page that has loaded five teams, so one case cannot affect the
    // next.
    for (const auto& c : cases) {
        answerBoth({200, "application/json", rankingReply(5)});
        open(false);
        refresh();
        // Makes sure there are teams to keep before the poor reply arrives.
        ASSERT_EQ(page->dataArray().size(), 5u);
        answerBoth(c.reply);
        refresh();
        EXPECT_EQ(page->dataArray().size(), 5u) << c.what;
        // Five teams give the podium, the heading and 5 - 3 = 2 rows. The table must still match
        // the kept list, without the tip for an empty ranking behind it.
        EXPECT_EQ(rowsPerSection(), (std::vector<NSInteger>{1, 1, 2})) << c.what;
        EXPECT_EQ(page->tableView()->backgroundView(), nullptr) << c.what;
    }
}

// The flag decides what happens when the logo table has no entry: false gives an empty address,
// true builds one from the base address, the id and ".png". When the table has an entry, both
// calls give that entry.
TEST_F(LeagueMatchPagesTest, ATeamMissingFromTheLogoTableUsesItsOwnLogoInRowsOnly) {
    open(false);
    auto clan = New<OVClansRankModel>();
    clan->logo_id = 900004;
    EXPECT_EQ(page->logoURLOf(*clan, false), "");
    EXPECT_EQ(page->logoURLOf(*clan, true), server.url("/team/900004.png"));
    const auto logos = OVDBClansLogoService::getClansLogo();
    // With an empty table there is no known id to look up, so this half is skipped.
    if (!logos.empty()) {
        // The table's keys are texts while the model holds a number, hence the conversion. stoll
        // throws if the first key is not numeric.
        clan->logo_id = std::stoll(logos.begin()->first);
        EXPECT_EQ(page->logoURLOf(*clan, false), logos.begin()->second);
        EXPECT_EQ(page->logoURLOf(*clan, true), logos.begin()->second);
    }
}

TEST_F(LeagueMatchPagesTest, OverviewShowsTheSeasonRankingAndAnEmptyPlayoffsTab) {
    answerBoth({200, "application/json", rankingReply(4)});
    auto overview = New<OVInfoMatchVC>();
    shown = newstest::showInNavigation(overview);
    // No refreshData() is called here: showing the overview must be enough to load the season tab.
    newstest::settleNetwork();
    RunLoop::main().runDue();
    EXPECT_EQ(overview->title(), "赛况");
    auto container = overview->container();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->titles(), (std::vector<std::string>{"常规赛", "季后赛(未开始)"}));
    EXPECT_FALSE(container->scrollEnabled());
    ASSERT_EQ(container->childControllers().size(), 2u);
    auto season = std::dynamic_pointer_cast<OVInfoMatchPreVC>(container->childControllers()[0]);
    auto playoffs = std::dynamic_pointer_cast<OVInfoMatchOffVC>(container->childControllers()[1]);
    ASSERT_TRUE(season && playoffs);
    EXPECT_EQ(season->segmentTitle(), "常规赛");
    EXPECT_EQ(playoffs->segmentTitle(), "季后赛(未开始)");
    // The season tab refreshes at once, for league 0.
    std::vector<std::string> rankingBodies;
    // Both ranking paths are collected and other requests are passed over. The count of one below
    // thus also rules out a year query or a second load by the playoffs tab.
    for (const auto& request : server.requests()) {
        if (request.path == kQuarterPath || request.path == kYearPath) rankingBodies.push_back(request.body);
    }
    ASSERT_EQ(rankingBodies.size(), 1u);
    EXPECT_EQ(Value::parse(rankingBodies[0])["id"].get<std::int64_t>(), 0);
    EXPECT_EQ(season->dataArray().size(), 4u);
    // Creates the tab's view without showing it, so that its table can be read.
    playoffs->loadViewIfNeeded();
    EXPECT_TRUE(playoffs->dataArray().empty());
    // Unlike an empty season ranking, the empty playoffs tab puts no tip behind its table.
    EXPECT_EQ(playoffs->tableView()->backgroundView(), nullptr);
}

}  // namespace
