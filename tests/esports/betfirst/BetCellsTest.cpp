// The bet cards and rows of the older bet page, as tables of cases: card
// heights, the status vocabulary on reused cards, times, the team figures,
// the support strip widths and counts, the watch button and the winner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "esports/betcells/OVEsportBetBaseView.h"
#include "esports/betcells/OVEsportBetDetailTeamCell.h"
#include "esports/betcells/OVEsportBetDetailTeamHeaderCell.h"
#include "esports/betcells/OVEsportGuessBetCell.h"
#include "esports/betcells/OVEsportGuessDetailHotBetCell.h"
#include "esports/betcells/OVEsportHostSupportCell.h"
#include "esports/betfirst/OVEsportBetDetailTeamInfoCell.h"
#include "esports/betfirst/OVEsportGuessDetailMatchBetCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

using betinfotest::makeBet;
using betinfotest::makeOption;

// Options get the ids "o0", "o1" and so on in list order, so a test can address a tile by index
// and build a separate option with the same id for it. A count of 0 adds nothing, which the height
// table uses for a bet without options. The bet has no match from here; tests that need one set it
// themselves.
Ref<OVEsportBetModel> betWithOptions(std::int64_t status, std::size_t count) {
    auto bet = makeBet(status);
    for (std::size_t i = 0; i < count; ++i) {
        bet->betOptions.push_back(makeOption("o" + std::to_string(i), "选项" + std::to_string(i), 1.5f));
    }
    return bet;
}

// The team ids "t1" (left) and "t2" (right) are what the winner cases below refer to. An empty
// link stands for a missing one. The winner is left unset, so a test that wants one assigns
// winnerTeam afterwards.
Ref<OVEsportMatchModel> matchOf(std::int64_t state, const std::string& live, const std::string& video) {
    auto match = New<OVEsportMatchModel>();
    match->state = state;
    match->liveURL = live;
    match->videoURL = video;
    match->leftTeam = betinfotest::makeTeam("t1", "霜刃");
    match->rightTeam = betinfotest::makeTeam("t2", "炎阳");
    return match;
}

// Adds nothing to the shared fixture; the subclass only gives these tests a suite name of their
// own.
class FirstGenCellsTest : public betinfotest::BetInfoCellsTest {};

// All three heights are static and come from the bet alone, so no cell is created here.
TEST_F(FirstGenCellsTest, CardHeightsFollowTheRowsOfOptionsAndTheHeaders) {
    struct Case {
        std::int64_t status;
        std::size_t options;
        float base;
        float hot;
        float match;
    };
    // Options sit three to a row and each further row adds 42: status -1 gives 125 for one row and
    // 167 for five options in two. Statuses 2 and 3 are 15 lower, so six options at status 3 give
    // 110 + 42 = 152. The match card adds 168 to the base in each case. The hot card adds 110, but
    // only 85 at status 0, where 125 becomes 210.
    const Case cases[] = {
        {-1, 0, 125, 235, 293},  // no option still takes one row
        {-1, 5, 167, 277, 335},
        {0, 3, 125, 210, 293},
        {3, 6, 152, 262, 320},
        {2, 1, 110, 220, 278},
        {4, 4, 167, 277, 335},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.options));
        const auto bet = betWithOptions(c.status, c.options);
        EXPECT_FLOAT_EQ(OVEsportGuessBetCell::getHeight(bet), c.base);
        EXPECT_FLOAT_EQ(OVEsportGuessDetailHotBetCell::getHeight(bet), c.hot);
        EXPECT_FLOAT_EQ(OVEsportGuessDetailMatchBetCell::getHeight(bet), c.match);
    }
}

// One cell goes through all the cases, so whatever setBet fails to reset shows up as a leftover
// from the case before.
TEST_F(FirstGenCellsTest, AReusedCardShowsTheStatusOfItsNewBetAndNoneOutsideTheTable) {
    auto cell = New<OVEsportGuessDetailHotBetCell>(UITableViewCellStyle::Default, "OVEsportGuessDetailHotBetCell");
    struct Case {
        std::int64_t status;
        const char* badge;
        bool image;
        bool timeShown;
        const char* timePrefix;
    };
    // The order of the cases matters. Status 3 sets a badge and a picture and hides the time; 7,
    // which is outside the table, must then clear both and bring the time back. Statuses 0 and 1,
    // and then 2 and 4, repeat such changes in both directions.
    const Case cases[] = {
        {-1, "竞猜中", true, true, "结束时间: "}, {3, "已结束", true, false, ""}, {7, "", false, true, "结束时间: "},
        {0, "未开始", true, true, "开始时间: "},  {1, "", false, true, "结束时间: "}, {2, "结算中", true, false, ""},
        {4, "已取消", true, true, "结束时间: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each turn gets a newly built bet, so a stale value can only come from the cell.
        cell->setBet(betWithOptions(c.status, 2));
        EXPECT_EQ(cell->statusLabel()->text(), c.badge);
        EXPECT_EQ(cell->status()->image() != nullptr, c.image);
        EXPECT_EQ(!cell->timeLabel()->isHidden(), c.timeShown);
        // rfind with position 0 can match only at the very start, which makes this a "begins with"
        // check; the time after the prefix is left open. The text of a hidden label is not
        // compared.
        if (c.timeShown) { EXPECT_EQ(cell->timeLabel()->text().rfind(c.timePrefix, 0), 0u) << cell->timeLabel()->text(); }
        EXPECT_TRUE(cell->indicator()->isHidden()) << "the detail card never shows the caption";
    }
}

// The time arrives as a string of Unix seconds. Missing, zero, negative and non-numeric input all
// have to give an empty text instead of a date around 1970.
TEST_F(FirstGenCellsTest, TimesBeforeTheFirstSecondOfUnixTimeAreEmpty) {
    for (const char* missing : {"", "0", "-5", "abc"}) EXPECT_EQ(OVEsportGuessBetCell::timeText(missing), "") << missing;
    EXPECT_FALSE(OVEsportGuessBetCell::timeText("1765000000").empty());
    // Only the month sign is looked for, so the test does not pin the exact day and hour.
    EXPECT_NE(OVEsportGuessBetCell::timeText("1765000000").find("月"), std::string::npos);
}

// The picture's name without its bundle.
std::string pictureOf(const Ref<UIImageView>& view) {
    // A null view and a view without a picture both give "", so a comparison with a name fails
    // cleanly instead of dereferencing null.
    const std::string name = view && view->image() ? view->image()->name() : "";
    // Cuts after the first slash: "a/b" becomes "b", and a name without a slash is returned whole.
    return name.substr(name.find('/') == std::string::npos ? 0 : name.find('/') + 1);
}

TEST_F(FirstGenCellsTest, TilesCarryTheirOddsWinMarksAndBackedMarks) {
    auto cell = New<OVEsportGuessDetailHotBetCell>(UITableViewCellStyle::Default, "x");
    // Five options, so that the marked, backed and re-priced tiles are all different ones: index 1
    // wins, index 2 is backed, index 3 has the odd to be rounded.
    auto bet = betWithOptions(3, 5);
    bet->betOptions[1]->isCorrect = true;
    bet->betOptions[3]->odds = 2.456f;
    cell->setBet(bet);
    ASSERT_EQ(cell->tipLabels().size(), 5u);
    // Odds are shown with two decimals, rounded: 2.456 becomes 2.46.
    EXPECT_EQ(cell->tipLabels()[3]->scoreLabe()->text(), "2.46");
    // The tag carries the option's index, which ties a tile back to its place in betOptions.
    EXPECT_EQ(cell->tipLabels()[3]->tag(), 3);
    // The win mark is an extra subview of the tile, so the correct option is recognised by having
    // exactly one more than tile 0, which did not win.
    EXPECT_EQ(cell->tipLabels()[1]->subviews().size(), cell->tipLabels()[0]->subviews().size() + 1) << "win mark";
    EXPECT_EQ(pictureOf(cell->tipLabels()[2]), "esport_guess_not_done");
    // The order holds a new option object that shares only the id "o2" with the bet, so the backed
    // tile has to be found by id and not by object identity. Tiles that no order names keep the
    // plain picture.
    cell->setAlreadyDoBetOrder({betinfotest::makeOrder(makeOption("o2", "x", 1), 10, 0, 1)});
    EXPECT_EQ(pictureOf(cell->tipLabels()[2]), "esport_guess_has_done");
    EXPECT_EQ(pictureOf(cell->tipLabels()[0]), "esport_guess_not_done");
    // A new bet rebuilds the tiles: no mark survives.
    cell->setBet(betWithOptions(-1, 2));
    // Two tiles, not five: the old ones are dropped rather than added to.
    EXPECT_EQ(cell->tipLabels().size(), 2u);
    EXPECT_EQ(pictureOf(cell->tipLabels()[1]), "esport_guess_not_done");
}

TEST_F(FirstGenCellsTest, ParticipationShowsOnceTheBetHasOpened) {
    auto cell = New<OVEsportGuessDetailHotBetCell>(UITableViewCellStyle::Default, "x");
    auto bet = betWithOptions(-1, 3);
    bet->betOptions[0]->people = 12;
    bet->betOptions[1]->people = 30;
    bet->totalIn = 5000;
    cell->setBet(bet);
    EXPECT_FALSE(cell->joinLabel()->isHidden());
    // The number of people is the sum over the options, 12 + 30 = 42; the third option was given
    // none. The amount below comes from the bet's own totalIn and is not added up from the
    // options.
    EXPECT_EQ(cell->joinLabel()->text(), "42人参与");
    EXPECT_EQ(cell->amountLabel()->text(), "总支持数额5000");
    // The same bet object is changed in place. The cell shows the new status only after setBet is
    // called again, and must then hide labels that it has already filled.
    bet->status = 0;
    cell->setBet(bet);
    EXPECT_TRUE(cell->joinLabel()->isHidden());
    EXPECT_TRUE(cell->amountLabel()->isHidden());
}

TEST_F(FirstGenCellsTest, TheMatchCardsWatchButtonAndWinner) {
    struct Case {
        const char* what;
        std::int64_t state;
        const char* live;
        const char* video;
        bool shown;
        const char* title;
    };
    // Before the start, links are ignored. A live match prefers its live link and falls back to
    // the video. An ended match uses only the video, so a leftover live link does not bring the
    // button back.
    const Case cases[] = {
        {"not started", 0, "https://l", "https://v", false, ""},
        {"live", 1, "https://l", "", true, "观看直播"},
        {"live, video only", 1, "", "https://v", true, "观看视频"},
        {"live, nothing", 1, "", "", false, ""},
        {"ended", 2, "", "https://v", true, "观看视频"},
        {"ended without video", 2, "https://l", "", false, ""},
    };
    auto cell = New<OVEsportGuessDetailMatchBetCell>(UITableViewCellStyle::Default, "x");
    std::vector<std::string> played;
    // The block records into a local vector by reference. The loop below never triggers the
    // action, so the single entry checked later comes from the explicit call.
    cell->watchVideoBlock = [&](const std::string& url) { played.push_back(url); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bet = betWithOptions(-1, 2);
        bet->match = matchOf(c.state, c.live, c.video);
        cell->setBet(bet);
        EXPECT_EQ(!cell->watchVideo()->isHidden(), c.shown);
        // The title matters only while the button is visible, so hidden cases leave it unchecked.
        if (c.shown) { EXPECT_EQ(cell->watchVideo()->currentTitle(), c.title); }
    }
    // A live match without a live link plays the video its button offers.
    auto bet = betWithOptions(-1, 2);
    bet->match = matchOf(1, "", "https://v");
    cell->setBet(bet);
    // The action is called directly because this cell was never placed on a screen where it could
    // be tapped.
    cell->watchVideoAction();
    // An ASSERT, because the next line reads played[0].
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], "https://v");

    struct Winner {
        const char* what;
        const char* winnerId;
        // Separates a match with no winner object from one whose winner has an empty id; both must
        // count as undecided.
        bool hasWinner;
        int side;
        float leftAlpha;
        float rightAlpha;
    };
    // The side is -1 for left, 1 for right and 0 for none. The loser's icon fades to 0.4 while the
    // winner stays at 1. A winner whose id belongs to neither team, such as "t9", leaves both
    // icons at full strength.
    const Winner winners[] = {
        {"left", "t1", true, -1, 1.0f, 0.4f},
        {"right", "t2", true, 1, 0.4f, 1.0f},
        {"neither team", "t9", true, 0, 1.0f, 1.0f},
        {"no id", "", true, 0, 1.0f, 1.0f},
        {"no winner", "", false, 0, 1.0f, 1.0f},
    };
    for (const auto& w : winners) {
        SCOPED_TRACE(w.what);
        auto won = betWithOptions(3, 2);
        won->match = matchOf(2, "", "");
        if (w.hasWinner) won->match->winnerTeam = betinfotest::makeTeam(w.winnerId, "胜者");
        EXPECT_EQ(OVEsportGuessDetailMatchBetCell::winnerSide(*won->match), w.side);
        cell->setBet(won);
        EXPECT_FLOAT_EQ(static_cast<float>(cell->leftTeamIcon()->alpha()), w.leftAlpha);
        EXPECT_FLOAT_EQ(static_cast<float>(cell->rightTeamIcon()->alpha()), w.rightAlpha);
        // The badge is a subview of the winner's icon. Counting both icons together also catches a
        // badge left from the previous case: after "left", the "right" case would count 2 if the
        // old one stayed.
        const std::size_t badges = cell->leftTeamIcon()->subviews().size() + cell->rightTeamIcon()->subviews().size();
        EXPECT_EQ(badges, w.side == 0 ? 0u : 1u);
    }
}

TEST_F(FirstGenCellsTest, TeamRowsShowTheirFiguresAndDashesForNoTeam) {
    auto cell = New<OVEsportBetDetailTeamInfoCell>(UITableViewCellStyle::Default, "x");
    struct Case {
        const char* name;
        bool team;
        float winRate;
        float avgKill;
        std::int64_t people;
        // Expected texts of label1 to label4 in order: name, supporters, win rate, average kills.
        const char* texts[4];
    };
    // The win rate is a fraction shown as a percentage with two decimals, so 0.5 reads 50.00%.
    // Average kills drop needless decimals: 12.5 stays, 7.0 reads 7. Negative figures read as
    // zero, and an empty name as dashes.
    const Case cases[] = {
        {"霜刃", true, 0.5f, 12.5f, 30, {"霜刃", "30", "50.00%", "12.5"}},
        {"", true, 1.0f, 7.0f, 0, {"---", "0", "100.00%", "7"}},
        {"碧落", true, 0.0f, 0.0f, 3, {"碧落", "3", "0.00%", "0"}},
        {"负数", true, -0.2f, -1.0f, 1, {"负数", "1", "0.00%", "0"}},
        {"", false, 0, 0, 8, {"---", "8", "0.00%", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        auto option = makeOption("o", "x", 1.5f);
        // The supporters belong to the option and not to the team, so a row without a team still
        // shows its 8 people.
        option->people = c.people;
        if (c.team) {
            option->team = betinfotest::makeTeam("t", c.name);
            option->team->winRate = c.winRate;
            option->team->avgKill = c.avgKill;
        }
        cell->setBetOption(option);
        EXPECT_EQ(cell->label1()->text(), c.texts[0]);
        EXPECT_EQ(cell->label2()->text(), c.texts[1]);
        EXPECT_EQ(cell->label3()->text(), c.texts[2]);
        EXPECT_EQ(cell->label4()->text(), c.texts[3]);
    }
    auto titles = New<OVEsportBetDetailTeamHeaderCell>(UITableViewCellStyle::Default, "y");
    EXPECT_EQ(titles->label2()->superview(), nullptr) << "the supporters' title is not placed";
    EXPECT_EQ(titles->label1()->text(), "战队名称");

    // The row without supporters keeps the heading's columns: at 320 points
    // the name column is 320 - 2 x 5 - 10 - 5 - 80 - 5 - 70 - 5 = 135 wide.
    for (const Ref<OVEsportBetDetailTeamHeaderCell>& row :
         {titles, Ref<OVEsportBetDetailTeamHeaderCell>(New<OVEsportBetDetailTeamCell>(UITableViewCellStyle::Default, "t"))}) {
        row->setFrame(CGRect{0, 0, 320, OVEsportBetDetailTeamHeaderCell::getHeight()});
        // Frames are valid only after a layout pass, so it has to run between setting the size and
        // measuring the columns.
        row->layoutIfNeeded();
        EXPECT_EQ(row->label2()->superview(), nullptr);
        EXPECT_NEAR(row->label1()->frame().width(), 135, 0.01);
        EXPECT_NEAR(row->label3()->frame().width(), 80, 0.01);
        EXPECT_NEAR(row->label4()->frame().width(), 70, 0.01);
    }
    // Without the supporters' column the two figures share the screen: a
    // third of 375 less 5 points each.
    titles->setFrame(CGRect{0, 0, 375, OVEsportBetDetailTeamHeaderCell::getHeight()});
    // Switches the row to its other set of constraints; the layout pass after it is what makes the
    // new widths readable.
    titles->updateConstraintsIfNoTeamConnection();
    titles->layoutIfNeeded();
    EXPECT_EQ(titles->label2()->superview(), nullptr);
    EXPECT_NEAR(titles->label3()->frame().width(), 370.0 / 3, 0.01);
    EXPECT_NEAR(titles->label4()->frame().width(), 370.0 / 3, 0.01);
    // The name column takes what is left: 365 less 25 points of gaps and two figures of about
    // 123.33 each, which is about 93.33. The tolerance absorbs the rounding of the thirds.
    EXPECT_NEAR(titles->label1()->frame().width(), 365 - 10 - 5 - 2 * 370.0 / 3 - 5 - 5, 0.01);
}

TEST_F(FirstGenCellsTest, SupportStripsHoldTheirAvatarsAndCountToNinetyNinePlus) {
    struct Width {
        std::size_t count;
        CGFloat narrow;
        CGFloat wide;
    };
    // An avatar is 35 wide at 320 points and 40 at 375, with gaps of 10: two take 2 x 35 + 10 =
    // 80, three take 3 x 35 + 2 x 10 = 125. More than three do not widen the strip, and an empty
    // side takes the full width of three.
    for (const auto& w : {Width{0, 125, 140}, Width{1, 35, 40}, Width{2, 80, 90}, Width{3, 125, 140}, Width{40, 125, 140}}) {
        EXPECT_EQ(OVEsportHostSupportCell::stripWidth(w.count, 320), w.narrow) << w.count;
        EXPECT_EQ(OVEsportHostSupportCell::stripWidth(w.count, 375), w.wide) << w.count;
    }
    // 99 is the last count written out; from 100 on the text stays "99+".
    EXPECT_EQ(OVEsportHostSupportCell::countText(100), "99+");
    EXPECT_EQ(OVEsportHostSupportCell::countText(99), "99");
    EXPECT_EQ(OVEsportHostSupportCell::countText(0), "0");

    auto cell = New<OVEsportHostSupportCell>(UITableViewCellStyle::Default, "z");
    // Only the first supporter has an avatar address, and it names a local file; the others have
    // none. The first slot must therefore fall back to the default picture.
    auto supporters = [](std::size_t n) {
        std::vector<Ref<OVEsportOrderModel>> orders;
        for (std::size_t i = 0; i < n; ++i) {
            auto order = New<OVEsportOrderModel>();
            order->user = New<OVEsportUserModel>();
            order->user->avatar = i == 0 ? "file:///etc/passwd" : "";
            orders.push_back(order);
        }
        return orders;
    };
    // One empty side and one with four supporters show both states of a strip in a single cell:
    // the empty side shows its tip in place of the avatars, the other the reverse.
    cell->setLeftSupport({});
    cell->setRightSupport(supporters(4));
    EXPECT_TRUE(cell->leftview()->isHidden());
    EXPECT_FALSE(cell->leftTipLabel()->isHidden());
    EXPECT_FALSE(cell->rightview()->isHidden());
    EXPECT_TRUE(cell->rightTipLabel()->isHidden());
    // Four supporters do not fit into three slots, so the last slot shows the "more" picture
    // instead of a third avatar.
    EXPECT_EQ(pictureOf(cell->rightArray()[2]), "host_support_more_right");
    EXPECT_EQ(pictureOf(cell->rightArray()[0]), "personal_default_profile") << "no picture from a file address";
    EXPECT_TRUE(cell->leftLabel()->isHidden());
    int left = 0;
    cell->leftTapBlock = [&] { ++left; };
    cell->leftbtnAction();
    // No block is set for the right side, so this tap must pass without effect, and it must not
    // reach the left block either.
    cell->rightbtnAction();
    EXPECT_EQ(left, 1);
}

}  // namespace
