// The amateur pairing cell: texts, score colours, winner marks and the state
// badge from tables of matches, team taps through a window, the layout at
// 320, 375 and 414 points and the registration on both pages that list it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../schedule/ScheduleTestSupport.h"
#include "esports/amateur/OVEsportMatchScheduleCell.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "support/TestEnvironment.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {
using scheduletest::pictureOf;
using scheduletest::team;

// The scores come first and the state last here, while the shared builder takes the state first,
// so match(2, 1, 1) is a 2:1 match in state 1. Without a winner argument winnerTeam is null, as
// for a match with no result yet.
Ref<OVEsportMatchModel> match(std::int64_t left, std::int64_t right, std::int64_t state,
                              Ref<OVEsportTeamModel> winner = nullptr) {
    auto m = scheduletest::esportMatch(state, left, right);
    m->winnerTeam = std::move(winner);
    return m;
}

// The leading score is told by a colour made from a pattern image, since such a colour has no
// plain value to compare. A null colour counts as no gradient.
bool isGradient(const Ref<UIColor>& color) { return color && color->patternImage(); }

class MatchScheduleCellTest : public ::testing::Test {
protected:
    // LayoutAtEachWidth changes the bounds of the shared main screen; without the reset the last
    // width, 414, would leak into whatever test runs next.
    void TearDown() override { UIScreen::resetForTesting(); }
    Ref<OVEsportMatchScheduleCell> cell_ = New<OVEsportMatchScheduleCell>();
    OVMatchScheduleClanSubView& left() { return *cell_->pkSubView()->clan1SubView(); }
    OVMatchScheduleClanSubView& right() { return *cell_->pkSubView()->clan2SubView(); }
};

TEST_F(MatchScheduleCellTest, ScoresWinnerMarksAndBadge) {
    struct Case {
        const char* name;
        Ref<OVEsportMatchModel> match;
        std::string score1, score2;
        // One flag covers both sides because exactly one score carries the gradient and the other
        // is plain white.
        bool leftGradient;
        std::string leftMark, rightMark;
        const char* badge;  // null: hidden
    };
    const std::string mark = OVEsportMatchScheduleCell::kWinnerMark;
    // The gradient goes left only when the left score is strictly higher, so 0:0 and 1:1 colour
    // the right one. The winner mark follows the winner's id, not the score: "l" and "r" are the
    // ids of the match's own teams, while "x" belongs to neither and marks nobody, even at 1:2.
    // States 0, 1 and 2 have a badge; 3, 4 and -1 have none.
    const std::vector<Case> cases = {
        {"not started, 0:0", match(0, 0, 0), "0", "0", false, "", "", "敬请期待"},
        {"left leads", match(2, 1, 1), "2", "1", true, "", "", "比赛中"},
        {"right leads", match(0, 3, 1), "0", "3", false, "", "", "比赛中"},
        {"tie marks the right", match(1, 1, 1), "1", "1", false, "", "", "比赛中"},
        {"left won", match(2, 0, 2, team("l", "")), "2", "0", true, mark, "", "已结束"},
        {"right won", match(1, 2, 2, team("r", "")), "1", "2", false, "", mark, "已结束"},
        {"winner is neither", match(1, 2, 2, team("x", "")), "1", "2", false, "", "", "已结束"},
        {"state 3", match(0, 0, 3), "0", "0", false, "", "", nullptr},
        {"state 4", match(0, 0, 4), "0", "0", false, "", "", nullptr},
        {"negative state", match(0, 0, -1), "0", "0", false, "", "", nullptr},
    };
    // One reused cell: each fill must clear what the last one set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the rows matters for the reuse: "right won" directly follows "left won", so
        // a left mark that was not cleared fails there, and "state 3" must hide a badge that
        // earlier rows showed.
        cell_->showMatchSchedule(c.match);
        EXPECT_EQ(cell_->matchModel(), c.match);
        const auto& pk = cell_->pkSubView();
        EXPECT_EQ(pk->score1Lab()->text(), c.score1);
        EXPECT_EQ(pk->score2Lab()->text(), c.score2);
        EXPECT_EQ(isGradient(pk->score1Lab()->textColor()), c.leftGradient);
        EXPECT_EQ(isGradient(pk->score2Lab()->textColor()), !c.leftGradient);
        // Checking for white, not merely for no gradient, catches a losing score that keeps some
        // other colour.
        EXPECT_TRUE((c.leftGradient ? pk->score2Lab() : pk->score1Lab())->textColor()->isEqual(*UIColor::whiteColor()));
        EXPECT_EQ(pictureOf(left().scheduleStatu()), c.leftMark);
        EXPECT_EQ(pictureOf(right().scheduleStatu()), c.rightMark);
        EXPECT_EQ(cell_->stateLabel()->isHidden(), c.badge == nullptr);
        // The text is compared only while the badge shows; what a hidden badge still holds does
        // not matter.
        if (c.badge) { EXPECT_EQ(cell_->stateLabel()->text(), c.badge); }
    }
}

TEST_F(MatchScheduleCellTest, NamesAndLogosFallBack) {
    EXPECT_TRUE(cell_->stateLabel()->isHidden()) << "hidden until a match is shown";
    EXPECT_TRUE(cell_->pkSubView()->matchButton()->isHidden());
    EXPECT_TRUE(cell_->line()->isHidden());
    auto m = match(0, 0, 0);
    // An empty name becomes "-", and with no logo given for either team both icons use the
    // placeholder.
    m->leftTeam = team("a", "");
    m->rightTeam = team("b", "赤霄战队");
    cell_->showMatchSchedule(m);
    EXPECT_EQ(left().clanName()->text(), "-");
    EXPECT_EQ(right().clanName()->text(), "赤霄战队");
    EXPECT_EQ(pictureOf(left().clanIcon()), std::string(OVMatchScheduleClanSubView::kPlaceholderLogo));
    EXPECT_EQ(pictureOf(right().clanIcon()), std::string(OVMatchScheduleClanSubView::kPlaceholderLogo));
    // 11 is half the badge's height of 22, which gives it fully round ends.
    EXPECT_EQ(cell_->stateLabel()->layer()->cornerRadius(), 11);
    EXPECT_EQ(cell_->stateLabel()->layer()->borderWidth(), 1);
}

TEST_F(MatchScheduleCellTest, TeamTapsReportTheirSide) {
    // The taps go through a real window, so the cell needs its frame and a finished layout before
    // the driver can hit a team.
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    cell_->setFrame(CGRect{0, 100, 375, OVEsportMatchScheduleCell::cellHeight()});
    window->addSubview(cell_);
    window->layoutIfNeeded();
    UITestDriver driver(window);

    auto m = match(1, 0, 1);
    cell_->showMatchSchedule(m);
    // No callback set: a tap does nothing and breaks nothing.
    EXPECT_TRUE(driver.tap(cell_->pkSubView()->clan1SubView()));

    std::vector<std::string> tapped;
    // A missing team would be recorded as "null" instead of crashing the test.
    cell_->setClanClick([&](const Ref<OVEsportTeamModel>& t) { tapped.push_back(t ? t->teamId : "null"); });
    // The right side is tapped first so that swapped sides show up in the order. Exactly two
    // entries also prove that the tap made before the callback was set is not delivered later.
    EXPECT_TRUE(driver.tap(cell_->pkSubView()->clan2SubView()));
    EXPECT_TRUE(driver.tap(cell_->pkSubView()->clan1SubView()));
    EXPECT_EQ(tapped, (std::vector<std::string>{"r", "l"}));
    EXPECT_TRUE(UITestDriver::unlabelledControls(*cell_).empty());
}

TEST_F(MatchScheduleCellTest, LayoutAtEachWidth) {
    EXPECT_EQ(OVEsportMatchScheduleCell::cellHeight(), 110);
    EXPECT_STREQ(OVEsportMatchScheduleCell::cellReuseIdentifier(), "OVEsportMatchScheduleCell");
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        // The screen gets its width before the cell is built, so that the screen and the cell's
        // own frame agree from the start.
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, width, 667});
        auto cell = New<OVEsportMatchScheduleCell>();
        cell->setFrame(CGRect{0, 0, width, OVEsportMatchScheduleCell::cellHeight()});
        cell->layoutIfNeeded();
        const CGRect card = cell->cardView()->frame();
        EXPECT_EQ(card, (CGRect{5, 5, width - 10, 100}));
        const CGRect pairing = cell->pkSubView()->frame();
        EXPECT_EQ(pairing, (CGRect{30, 10, width - 10 - 50, 80}));
        const CGRect badge = cell->stateLabel()->frame();
        // The badge is centred on the pairing and ends 5 points above its foot. At 320 points the
        // pairing is 260 wide, so the badge starts at 30 + 95 = 125, and its top is at 63.
        EXPECT_EQ(badge, (CGRect{30 + (pairing.width() - 70) / 2, 10 + 80 - 5 - 22, 70, 22}));
        // The half-point line ends exactly at the cell's foot, 109.5 + 0.5 = 110, and runs from 10
        // points in to the right edge.
        EXPECT_EQ(cell->line()->frame(), (CGRect{10, 109.5, width - 10, 0.5}));
    }
}

}  // namespace
