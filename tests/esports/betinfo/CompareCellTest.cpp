// The comparison of two teams' figures: which lines show, their texts, the
// bars' widths and the row's height.
#include <string>
#include <vector>

#include "BetInfoTestSupport.h"
#include "esports/betinfo/OVEsportMatchInfoCompareCell.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/UILabel.h"

using namespace betinfotest;

namespace {

// A figure of -1 means the team has none, while 0 is a real value: the table below expects "0"
// appearances to be shown but a K/D of -1 to drop its line.
struct Figures {
    std::int64_t attend;
    float win, kda, money, kill;
};

Ref<OVEsportTeamModel> teamWith(const Figures& f) {
    auto team = makeTeam("t", "队");
    team->attendCount = f.attend;
    team->winRate = f.win;
    team->KDA = f.kda;
    team->avgMoney = f.money;
    team->avgKill = f.kill;
    return team;
}


// A line shows only when both teams have the figure, and later lines move up: without K/D, the
// money takes index 2. The expected heights are 35 plus 30 per line, so 185 for five, 155 for four
// and 95 for two, but 0 when no line is left.
TEST_F(BetInfoCellsTest, CompareCellShowsTheMetricsBothTeamsHave) {
    struct Case {
        const char* what;
        Figures left, right;
        float height;
        std::vector<std::string> titles;
        std::vector<std::string> leftTexts, rightTexts;
    };
    const Case cases[] = {
        {"all five", {12, 0.4f, 2.5f, 52000, 18}, {10, 0.75f, 3, 48500.5f, 15.5f}, 185,
         {"出场次数", "比赛胜率", "战损比", "场均总金钱", "场均击杀"},
         {"12", "40.0%", "2.5", "52000", "18"}, {"10", "75.0%", "3", "48500.5", "15.5"}},
        {"left lacks K/D", {12, 0.625f, -1, 52000, 18}, {10, 0.75f, 3, 48500, 15}, 155,
         {"出场次数", "比赛胜率", "场均总金钱", "场均击杀", ""}, {"12", "62.5%", "52000", "18", ""},
         {"10", "75.0%", "48500", "15", ""}},
        {"one side has nothing", {-1, -1, -1, -1, -1}, {10, 0.75f, 3, 48500, 15}, 0, {"", "", "", "", ""}, {}, {}},
        {"win rate above 1", {0, 1.3f, -1, -1, -1}, {0, 0.5f, -1, -1, -1}, 95, {"出场次数", "比赛胜率", "", "", ""},
         {"0", "100.0%", "", "", ""}, {"0", "50.0%", "", "", ""}},
    };
    // One reused cell: a fill with fewer lines blanks the rest.
    auto cell = New<OVEsportMatchInfoCompareCell>(UITableViewCellStyle::Default, "compare");
    for (const Case& c : cases) {
        auto left = teamWith(c.left);
        auto right = teamWith(c.right);
        // The height comes from a static function that works without a cell, as a table needs it
        // before the row exists. It has to agree with the number of lines filled below.
        EXPECT_FLOAT_EQ(OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(left, right), c.height) << c.what;
        cell->setLeftTeamInfo(left, right);
        for (int i = 0; i < OVEsportMatchInfoCompareCell::kLines; ++i) {
            const auto index = static_cast<std::size_t>(i);
            EXPECT_EQ(cell->titleCenterArray()[index]->text(), c.titles[index]) << c.what << " " << i;
            // The case without lines lists no side texts, so there is nothing to compare them
            // with.
            if (index < c.leftTexts.size()) {
                EXPECT_EQ(cell->leftInfoArray()[index]->text(), c.leftTexts[index]) << c.what << " " << i;
                EXPECT_EQ(cell->rightInfoArray()[index]->text(), c.rightTexts[index]) << c.what << " " << i;
            }
            // A blank title must come with empty bars. The second case follows one with five
            // lines, so a width left over from that fill would show up here.
            if (c.titles[index].empty()) {
                EXPECT_EQ(cell->leftBarWidth(i), 0) << c.what << " " << i;
                EXPECT_EQ(cell->rightBarWidth(i), 0) << c.what << " " << i;
            }
        }
    }
}

// Four of the lines compare the teams with each other; the win rate is measured against a full
// bar.
TEST_F(BetInfoCellsTest, CompareBarsAreSharesExceptTheWinRate) {
    const double w = OVEsportMatchInfoCompareCell::barWidth();
    struct Case {
        const char* what;
        Figures left, right;
        int line;
        double leftShare, rightShare;
    };
    // 30 to 10 splits as 30/40 and 10/40. With 0 to 0 there is no total to divide by, and both
    // sides get the minimum of 0.03. Win rates of 0.8 and 0.6 are used as they are and need not
    // add up to 1; 1.3 is cut to 1, and 0 is raised to 0.03.
    const Case cases[] = {
        {"appearances 30 to 10", {30, 0.5f, 1, 1, 1}, {10, 0.5f, 1, 1, 1}, 0, 0.75, 0.25},
        {"0 to 0 are stubs", {0, 0.5f, 1, 1, 1}, {0, 0.5f, 1, 1, 1}, 0, 0.03, 0.03},
        {"win rates are their own", {1, 0.8f, 1, 1, 1}, {1, 0.6f, 1, 1, 1}, 1, 0.8, 0.6},
        {"a win rate above 1 fills", {1, 1.3f, 1, 1, 1}, {1, 0, 1, 1, 1}, 1, 1, 0.03},
    };
    auto cell = New<OVEsportMatchInfoCompareCell>(UITableViewCellStyle::Default, "compare");
    for (const Case& c : cases) {
        cell->setLeftTeamInfo(teamWith(c.left), teamWith(c.right));
        EXPECT_NEAR(cell->leftBarWidth(c.line), w * c.leftShare, 1e-3) << c.what;
        EXPECT_NEAR(cell->rightBarWidth(c.line), w * c.rightShare, 1e-3) << c.what;
    }
}

}  // namespace
