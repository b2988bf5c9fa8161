// The head-to-head, recent records and team analysis pages against a
// loopback stand-in of the esports endpoint: paging, what a reply without
// its list keeps, the rows of each analysis option and when they are asked.
#include <string>
#include <vector>

#include "BetInfoTestSupport.h"
#include "esports/betinfo/OVEsportAnalysisOptionsView.h"
#include "esports/betinfo/OVEsportBetDetailAnalysisVC.h"
#include "esports/betinfo/OVEsportGainsRecordCell.h"
#include "esports/betinfo/OVEsportRecentRecordCell.h"
#include "esports/betinfo/OVEsportRecentRecordVC.h"
#include "esports/betinfo/OVEsportRecordMoreInfoCell.h"
#include "esports/betinfo/OVEsportTeamVSRecordVC.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportTeamVSModel.h"
#include "list/OVMoreFooter.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

using namespace betinfotest;

namespace {

// The second argument shifts only the ids, so a later page can carry on from an earlier one:
// vsRecords(7, 20) yields vs-20 to vs-26. The times start again at 1760000000 on each call and
// fall by a day (86400 seconds) per record. A count of 0 still sends the list, only empty, which
// is a different case from a reply that lacks it.
Value vsRecords(int count, int from = 0) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"id", "vs-" + std::to_string(from + i)},
                        {"leftTeam", {{"id", "t1"}, {"name", "赤焰"}}},
                        {"rightTeam", {{"id", "t2"}, {"name", "苍狼"}}},
                        {"leftTeamScore", 2},
                        {"rightTeamScore", 1},
                        {"match", {{"id", "m"}, {"game", {{"id", "g"}, {"name", "星陨杯"}}}, {"schedule", {{"name", "决赛"}}}}},
                        {"createTime", 1760000000 - i * 86400}});
    }
    return {{"data", {{"teamGameRecords", list}}}};
}

// The winner alternates while the score stays 2 to 1: even entries are won by t9, odd ones by t1.
// Seen from t1, entry 0 is therefore a loss and entry 1 a win, though the score line is the same,
// so a test can tell whether the winner's id is what decides.
Value matchList(int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"id", "m" + std::to_string(i)},
                        {"startTime", "1760000000"},
                        {"leftTeam", {{"id", "t1"}, {"name", "赤焰"}}},
                        {"rightTeam", {{"id", "t9"}, {"name", "银翼"}}},
                        {"winnerTeam", {{"id", i % 2 ? "t1" : "t9"}}},
                        {"leftTeamScore", 2},
                        {"rightTeamScore", 1},
                        {"game", {{"id", "g"}, {"name", "星陨杯"}}}});
    }
    return {{"data", {{"matches", list}}}};
}

// Honours travel under the field "glorys" and carry no id of their own. Each is dated one day
// before the one ahead of it.
Value honourList(int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"dateTime", 1750000000 - i * 86400}, {"title", "山海联赛"}, {"rank", "冠军"}, {"good", ""},
                        {"game", {{"id", "g2"}, {"name", "山海联赛"}}}});
    }
    return {{"data", {{"glorys", list}}}};
}

class RecordPagesTest : public BetInfoCellsTest {
protected:
    void SetUp() override {
        BetInfoCellsTest::SetUp();
        server = std::make_unique<GraphQLStandIn>();
        server->use();
    }
    void TearDown() override {
        BetInfoCellsTest::TearDown();
        server.reset();
    }
    std::unique_ptr<GraphQLStandIn> server;
};


TEST_F(RecordPagesTest, HeadToHeadPagesByTwentyInServerOrder) {
    // Two replies are queued for the same field and used up in order, one per request: a full page
    // of 20, then a short one of 7.
    server->queueReply("teamGameRecords", vsRecords(20));
    server->queueReply("teamGameRecords", vsRecords(7, 20));
    auto page = New<OVEsportTeamVSRecordVC>();
    page->setLeftTeamId("t1");
    page->setRightTeamId("t2");
    show(page);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{20});
    EXPECT_TRUE(page->moreFooter()) << "a full page installs load-more";
    page->loadMore();
    ASSERT_TRUE(testenv::settle());
    // 20 rows held plus 7 new ones. The second page is below the page size of twenty, so the list
    // is at its end and the footer goes.
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{27});
    EXPECT_FALSE(page->moreFooter());
    const auto asked = server->documents("teamGameRecords");
    ASSERT_EQ(asked.size(), 2u);
    // The offset of the next page is the number of rows already held.
    EXPECT_NE(asked[1].find("offset:20"), std::string::npos) << asked[1];
    auto cell = std::dynamic_pointer_cast<OVEsportGainsRecordCell>(cellAt(*page->tableView(), 0, 0));
    ASSERT_TRUE(cell);
    // The name joins the game's name and the schedule's name with a space.
    EXPECT_EQ(cell->nameLabel()->text(), "星陨杯 决赛");
    EXPECT_EQ(cell->scoreLabel()->text(), "2 : 1");
    EXPECT_GT(cell->frame().size.height, 0);
}

TEST_F(RecordPagesTest, HeadToHeadWithoutRecordsShowsTheEmptyState) {
    server->setReply("teamGameRecords", vsRecords(0));
    auto page = New<OVEsportTeamVSRecordVC>();
    show(page);
    ASSERT_TRUE(testenv::settle());
    // An empty vector means no section at all. That is not the same as {0}, which is one section
    // without rows.
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{});
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂无对战记录~");
}

TEST_F(RecordPagesTest, ScoreReadsFromTheBetsLeftTeam) {
    auto record = New<OVEsportTeamVSModel>();
    // The record has t2 on the left with 2 and t1 on the right with 1, while the bet has t1 on the
    // left. The cell has to turn the score round to match the bet, so 2 : 1 reads 1 : 2.
    record->leftTeam = makeTeam("t2", "苍狼");
    record->rightTeam = makeTeam("t1", "赤焰");
    record->leftTeamScore = 2;
    record->rightTeamScore = 1;
    auto bet = makeBet(-1);
    bet->match = New<OVEsportMatchModel>();
    bet->match->leftTeam = makeTeam("t1", "赤焰");
    auto cell = New<OVEsportGainsRecordCell>(UITableViewCellStyle::Default, "vs");
    cell->displayData(record, bet);
    EXPECT_EQ(cell->scoreLabel()->text(), "1 : 2");
    // The same cell is filled again without a bet, as happens when a row is reused. Nothing of the
    // turned order may remain, so the record's own order comes back.
    cell->displayData(record);
    EXPECT_EQ(cell->scoreLabel()->text(), "2 : 1");
    EXPECT_EQ(cell->dateLabel()->text(), "") << "no time, no date";
}

TEST_F(RecordPagesTest, RecentRecordsKeepTheirRowsWhenAFirstPageComesWithoutItsList) {
    struct Case {
        const char* what;
        int type;
        const char* field;
        Value first;
        Value without;
    };
    // The list can be missing in two ways, with data null or with data an object that lacks the
    // field. Type 1 reads the matches and type 3 the honours, and both have to treat the gap
    // alike.
    const Case cases[] = {
        {"matches", 1, "matches", matchList(20), Value{{"data", nullptr}}},
        {"honours", 3, "glorys", honourList(20), Value{{"data", Value::object()}}},
    };
    for (const Case& c : cases) {
        server->queueReply(c.field, c.first);
        server->queueReply(c.field, c.without);
        auto page = New<OVEsportRecentRecordVC>();
        page->setTeamModel(makeTeam("t1", "赤焰"));
        page->setType(c.type);
        show(page);
        ASSERT_TRUE(testenv::settle());
        // Twenty entries and one row more, which for the matches is the row of column titles.
        EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{21}) << c.what;
        EXPECT_TRUE(page->moreFooter()) << c.what;
        // Asks for the first page again and receives the reply without a list. Treating that as an
        // empty list would clear the table and put the empty view behind it.
        page->refreshNewData();
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{21}) << c.what;
        EXPECT_EQ(page->tableView()->backgroundView(), nullptr) << c.what;
    }
}

TEST_F(RecordPagesTest, RecentMatchRowsJudgeTheResultFromTheTeam) {
    server->setReply("matches", matchList(2));
    auto page = New<OVEsportRecentRecordVC>();
    page->setTeamModel(makeTeam("t1", "赤焰"));
    page->setType(1);
    show(page);
    ASSERT_TRUE(testenv::settle());
    auto titles = std::dynamic_pointer_cast<OVEsportRecentRecordCell>(cellAt(*page->tableView(), 0, 0));
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->scoreLabel()->text(), "输赢");
    // Row 0 holds the titles, so row 1 is entry 0 of the reply, won by t9, and row 2 is entry 1,
    // won by t1.
    auto lost = std::dynamic_pointer_cast<OVEsportRecentRecordCell>(cellAt(*page->tableView(), 0, 1));
    auto won = std::dynamic_pointer_cast<OVEsportRecentRecordCell>(cellAt(*page->tableView(), 0, 2));
    ASSERT_TRUE(lost && won);
    EXPECT_EQ(lost->scoreLabel()->text(), "输");
    EXPECT_EQ(won->scoreLabel()->text(), "赢");
    EXPECT_EQ(colorOf(*won->scoreLabel()), "d82a0f");
    EXPECT_EQ(won->matchLabel()->text(), "赤焰 2 - 1 银翼");
}

TEST_F(RecordPagesTest, AnalysisRowsPerOptionAndWhenTheyAreAsked) {
    server->setReply("matches", matchList(4));
    server->setReply("glorys", honourList(3));
    server->setReply("teamGameRecords", vsRecords(2));
    auto bet = makeBet(-1);
    bet->match = New<OVEsportMatchModel>();
    bet->match->leftTeam = makeTeam("t1", "赤焰");
    bet->match->rightTeam = makeTeam("", "苍狼");
    // -1 marks a figure that is not there. The left team keeps an attendCount of 10, yet with its
    // other figures at -1 this still gives no statistics row.
    for (const auto& team : {bet->match->leftTeam, bet->match->rightTeam}) {
        team->attendCount = team->teamId.empty() ? -1 : 10;
        team->winRate = team->KDA = team->avgMoney = team->avgKill = -1;
    }
    auto page = New<OVEsportBetDetailAnalysisVC>();
    show(page);
    page->setBetModel(bet);
    page->reloadData();
    auto& bar = *page->optionsView();
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{0}) << "no figures, no statistics";

    bar.recentRecordTapped();
    ASSERT_TRUE(testenv::settle());
    // Left: header, titles, three matches, see more; right (no id): header and the empty row.
    EXPECT_EQ(rowCounts(*page->tableView()), (std::vector<std::int64_t>{6, 2}));
    EXPECT_EQ(server->documents("matches").size(), 1u) << "a side without an id is not asked";
    // Four matches arrived and three are shown, so the last of the six rows, index 5, leads to the
    // rest.
    EXPECT_TRUE(std::dynamic_pointer_cast<OVEsportRecordMoreInfoCell>(cellAt(*page->tableView(), 0, 5)));

    bar.historyTapped();
    ASSERT_TRUE(testenv::settle());
    // Two head-to-head records and one row more, in a single section for both teams.
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{3});
    bar.recentRecordTapped();
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(server->documents("matches").size(), 1u) << "held lists are not asked again";

    bar.hornerTapped();
    ASSERT_TRUE(testenv::settle());
    // Three honours fit without a see-more row: three plus two further rows make 5. The side
    // without an id keeps its two.
    EXPECT_EQ(rowCounts(*page->tableView()), (std::vector<std::int64_t>{5, 2}));
    bar.hornerTapped();
    EXPECT_EQ(server->documents("glorys").size(), 1u) << "the selected option again does nothing";
    // The first tap changes over from the honours and asks, the second finds the option already
    // selected and does not. With the request made earlier in this test that makes 2.
    bar.historyTapped();
    bar.historyTapped();
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(server->documents("teamGameRecords").size(), 2u) << "asked each time the option is chosen";
}

TEST_F(RecordPagesTest, SeeMoreOpensOnlyFromABetDetailOnTop) {
    server->setReply("matches", matchList(4));
    auto bet = makeBet(-1);
    bet->match = New<OVEsportMatchModel>();
    bet->match->leftTeam = makeTeam("t1", "赤焰");
    bet->match->rightTeam = makeTeam("t2", "苍狼");
    auto page = New<OVEsportBetDetailAnalysisVC>();
    show(page);
    page->setBetModel(bet);
    // Here both sides have an id. The left section has the same six rows as in the test above,
    // with see more at index 5.
    page->optionsView()->recentRecordTapped();
    ASSERT_TRUE(testenv::settle());
    auto more = std::dynamic_pointer_cast<OVEsportRecordMoreInfoCell>(cellAt(*page->tableView(), 0, 5));
    ASSERT_TRUE(more);
    more->tapForMoreInfo();
    // The analysis page is itself the only controller on the stack, with no bet detail on top, so
    // the tap must push nothing and the count stays 1.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
