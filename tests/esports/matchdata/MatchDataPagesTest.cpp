// The team and member data pages: their rows for two teams (and none for
// any other count), the "highest" rows and the key-event credit.
#include <string>
#include <vector>

#include "MatchDataTestSupport.h"
#include "8_db/hero/OVDBHeroService.h"
#include "esports/matchdata/OVEsportGameOffDataBanCell.h"
#include "esports/matchdata/OVEsportGamePersonalDataCell.h"
#include "esports/matchdata/OVEsportGameTeamDataCell.h"
#include "esports/matchdata/OVEsportOffGameDataMemberVC.h"
#include "esports/matchdata/OVEsportOffGameDataTeamVC.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using matchdatatest::makeTeam;
using matchdatatest::MatchDataTest;
using matchdatatest::PlayerFigures;

namespace {

// Returns one number per section, empty sections included, so a single comparison checks both how
// many sections there are and how many rows each holds.
std::vector<NSInteger> rowCounts(UITableView& table) {
    std::vector<NSInteger> counts;
    for (NSInteger s = 0; s < table.numberOfSections(); ++s) counts.push_back(table.numberOfRowsInSection(s));
    return counts;
}


// Team 0 is the first argument and team 1 the second. The larger figure decides the row; the win
// flag matters only on a tie, where the first team is credited if it won and the second if neither
// flag is set.
TEST_F(MatchDataTest, HighestRowsShowTheLargerValueWithItsTeam) {
    struct Case {
        const char* what;
        bool firstWon, secondWon;
        std::int64_t firstKills, secondKills;
        int team;
        const char* value;
    };
    // In the first case 10 meets 15, so the row names team 1 with "15" although team 0 won. At 7
    // against 7 the first team's win gives the row to team 0.
    const Case cases[] = {
        // The round's winner with the smaller value no longer hides the larger one.
        {"winner smaller", true, false, 10, 15, 1, "15"},
        {"winner larger", false, true, 18, 15, 0, "18"},
        {"no flags, tie", false, false, 480, 480, 1, "480"},
        {"first won, tie", true, false, 7, 7, 0, "7"},
    };
    for (const Case& c : cases) {
        auto first = makeTeam("霜刃战队");
        auto second = makeTeam("赤焰龙骑");
        first->isWin = c.firstWon;
        second->isWin = c.secondWon;
        first->killMost = c.firstKills;
        second->killMost = c.secondKills;
        const auto rows = OVEsportOffGameDataTeamVC::statisticRows(*first, *second);
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(rows[0].title, " 最高击杀") << c.what;
        EXPECT_EQ(rows[0].team, c.team) << c.what;
        EXPECT_EQ(rows[0].value, c.value) << c.what;
    }
}

// Rates are limited to the range 0 to 1 and written as whole percentages: 1.3 becomes "100%" and
// 0.456 becomes "46%". In the second case -0.2 is the larger rate and still reads "0%". The eyes
// figure keeps a decimal only when it has one, so 12.5 stays "12.5" and 3 is written "3".
TEST_F(MatchDataTest, StatisticValuesAreWrittenByTheirKind) {
    auto first = makeTeam("霜刃战队");
    auto second = makeTeam("赤焰龙骑");
    struct Case {
        float firstRate, secondRate;
        const char* rate;
        float firstEyes, secondEyes;
        const char* eyes;
    };
    const Case cases[] = {
        {1.3f, 0.2f, "100%", 12.5f, 9, "12.5"},
        {-0.2f, -0.5f, "0%", 3, 2, "3"},
        {0.456f, 0.1f, "46%", 0.1f, 0.3f, "0.3"},
    };
    for (const Case& c : cases) {
        // The same two models are overwritten for each case, so both rates and both eyes figures
        // must be set every time or a value from the previous case would carry over.
        first->fightRateMost = c.firstRate;
        second->fightRateMost = c.secondRate;
        first->eyes = c.firstEyes;
        second->eyes = c.secondEyes;
        const auto rows = OVEsportOffGameDataTeamVC::statisticRows(*first, *second);
        // Rows are addressed by position: index 2 is the fight rate and index 5 the eyes, in the
        // order the title list below fixes. Each title begins with a space.
        EXPECT_EQ(rows[2].value, c.rate);
        EXPECT_EQ(rows[5].value, c.eyes);
    }
    const auto rows = OVEsportOffGameDataTeamVC::statisticRows(*first, *second);
    std::vector<std::string> titles;
    for (const auto& row : rows) titles.push_back(row.title);
    EXPECT_EQ(titles, (std::vector<std::string>{" 最高击杀", " 最高KDA", " 最高参战率", " 最高GPM", " 最多补刀", " 插眼数",
                                                " 击杀古伦数"}));
}

// The earlier time gets the credit, with 0 for the first team, 1 for the second and -1 for
// neither. Zero means the event did not happen, so {0, 312} credits the second team although 0 is
// the smaller number. Equal times such as {150, 150} go to the second team.
TEST_F(MatchDataTest, KeyEventOfTimeZeroIsNotAchieved) {
    struct Case {
        std::int64_t first, second;
        int credited;
    };
    const Case cases[] = {{0, 0, -1}, {0, 312, 1}, {312, 0, 0}, {100, 200, 0}, {200, 100, 1}, {150, 150, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(OVEsportOffGameDataTeamVC::creditedTeamOfEvent(c.first, c.second), c.credited)
            << c.first << " " << c.second;
    }
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; each part is padded to two digits.
    EXPECT_EQ(OVEsportOffGameDataTeamVC::miniterWithSec(3725), "01:02:05");
    EXPECT_EQ(OVEsportOffGameDataTeamVC::miniterWithSec(36000), "10:00:00");
}

TEST_F(MatchDataTest, TeamPageListsComparisonAndMvpRowsOnlyForTwoTeams) {
    auto page = New<OVEsportOffGameDataTeamVC>();
    show(page);
    auto& table = *page->tableView();
    EXPECT_EQ(page->segmentTitle(), "团队数据");
    EXPECT_EQ(rowCounts(table), (std::vector<NSInteger>{0, 0, 0}));

    auto first = makeTeam("霜刃战队");
    auto second = makeTeam("赤焰龙骑");
    first->isWin = true;
    first->killMost = 10;
    second->killMost = 15;
    page->setModel({first, second});
    // Section 2 holds the seven statistic rows and one row ahead of them, which makes 8.
    EXPECT_EQ(rowCounts(table), (std::vector<NSInteger>{1, 0, 8}));
    window->layoutIfNeeded();
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("MVP LIST"));
    EXPECT_TRUE(driver.findByText("团队资源输出对比"));
    // Because of that leading row, the kills statistic is at row 1 and not row 0. The first team
    // won with 10 kills, yet the row must show the second team's 15. The layout pass above comes
    // first so that the cell exists.
    auto kills = std::dynamic_pointer_cast<OVEsportGameTeamDataCell>(table.cellForRowAtIndexPath(NSIndexPath(2, 1)));
    ASSERT_TRUE(kills);
    EXPECT_EQ(kills->rightInfoLabel()->text(), "15");
    EXPECT_FALSE(kills->leftImg()->isHidden());
    EXPECT_TRUE(kills->rightImg()->isHidden());

    // These lists follow a model with two teams, so the counts also prove that rows of the earlier
    // model are cleared and not merely left unfilled.
    for (const auto& teams : {OVEsportOffGameDataTeamVC::Teams{first}, OVEsportOffGameDataTeamVC::Teams{}}) {
        page->setModel(teams);
        EXPECT_EQ(rowCounts(table), (std::vector<NSInteger>{0, 0, 0}));
    }
    // The footers act as gaps between sections, so the last section has none.
    EXPECT_EQ(table.delegate()->tableViewHeightForFooterInSection(table, 0), 10);
    EXPECT_EQ(table.delegate()->tableViewHeightForFooterInSection(table, 1), 10);
    EXPECT_EQ(table.delegate()->tableViewHeightForFooterInSection(table, 2), 0);
}

TEST_F(MatchDataTest, MemberPageListsPlayerPairsAndBothBanLists) {
    auto page = New<OVEsportOffGameDataMemberVC>();
    show(page);
    auto& table = *page->tableView();
    EXPECT_EQ(page->segmentTitle(), "个人数据");
    EXPECT_EQ(rowCounts(table), (std::vector<NSInteger>{0, 0, 0, 0}));

    // The teams are given five and four players. The longer list sets the number of rows, so the
    // fifth pair has a left player and no right one.
    std::vector<PlayerFigures> five(5, PlayerFigures{1, 1, 1, 100, 100, 101, "寒川"});
    std::vector<PlayerFigures> four(4, PlayerFigures{1, 1, 1, 100, 100, 102, "落羽"});
    page->setModel({makeTeam("霜刃战队", five, {103}), makeTeam("赤焰龙骑", four, {104, 105})});
    // Section 1 holds the player pairs; sections 2 and 3 hold one row for each team's bans,
    // however many heroes were banned.
    EXPECT_EQ(rowCounts(table), (std::vector<NSInteger>{1, 5, 1, 1}));
    window->layoutIfNeeded();
    // Bringing the last point of the content into view and laying out again creates the lower
    // cells; without it the lookups for the fifth pair and the second ban list could return null.
    table.scrollRectToVisible(CGRect{0, table.contentSize().height - 1, 1, 1}, false);
    window->layoutIfNeeded();
    auto fifth =
        std::dynamic_pointer_cast<OVEsportGamePersonalDataCell>(table.cellForRowAtIndexPath(NSIndexPath(1, 4)));
    ASSERT_TRUE(fifth);
    // An unpaired side carries the kNoHero marker, so its code cannot be taken for that of a real
    // hero.
    EXPECT_EQ(fifth->rightHeroCode(), OVEsportGamePersonalDataCell::kNoHero);
    EXPECT_EQ(fifth->leftHeroCode(), 101);
    auto secondBans =
        std::dynamic_pointer_cast<OVEsportGameOffDataBanCell>(table.cellForRowAtIndexPath(NSIndexPath(3, 0)));
    ASSERT_TRUE(secondBans);
    // The second team was given bans 104 and 105 and the first only 103, so a size of 2 shows that
    // section 3 belongs to the second team.
    EXPECT_EQ(secondBans->banArray().size(), 2u);

    // Both teams without players: no player rows, the footer still shows.
    page->setModel({makeTeam("霜刃战队"), makeTeam("赤焰龙骑")});
    // The ban rows remain although neither team has a ban: having two teams is what makes them
    // appear, not the contents of the lists.
    EXPECT_EQ(rowCounts(table), (std::vector<NSInteger>{1, 0, 1, 1}));
    EXPECT_EQ(table.delegate()->tableViewHeightForFooterInSection(table, 1), 10);
    EXPECT_EQ(table.delegate()->tableViewHeightForFooterInSection(table, 3), 0);
    page->setModel({makeTeam("霜刃战队")});
    EXPECT_EQ(rowCounts(table), (std::vector<NSInteger>{0, 0, 0, 0}));
}

TEST_F(MatchDataTest, TappedHeroOpensItsDetailOnThePagesNavigation) {
    // Checks the premise first: if the database lacked hero 101, the left picture would open
    // nothing and the failure would point to the wrong place.
    ASSERT_TRUE(OVDBHeroService::getByCode(101));
    auto page = New<OVEsportOffGameDataMemberVC>();
    show(page);
    // The sixth figure is the hero code: 101 on the left, and 999999 on the right for a hero that
    // cannot be found.
    page->setModel({makeTeam("霜刃战队", {{1, 1, 1, 100, 100, 101, "寒川"}}),
                    makeTeam("赤焰龙骑", {{1, 1, 1, 100, 100, 999999, "落羽"}})});
    window->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<OVEsportGamePersonalDataCell>(
        page->tableView()->cellForRowAtIndexPath(NSIndexPath(1, 0)));
    ASSERT_TRUE(row);
    UITestDriver driver;
    // The hero the database lacks opens nothing.
    EXPECT_TRUE(driver.tap(row->rightImg()));
    driver.wait(0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(driver.tap(row->leftImg()));
    driver.wait(0.5);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto detail = std::dynamic_pointer_cast<OVGameHeroDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
}

}  // namespace
