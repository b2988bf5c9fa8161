// The school row and the college row: what each button shows and runs, and
// a hidden status button that stays hidden when the row is used again.
#include <gtest/gtest.h>

#include "esports/discovery/OVEsportShcoolCell.h"
#include "personal/contest/OVCollegsCell.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

namespace {

TEST(SchoolCellsTest, TheSchoolRowShowsJoinOnlyWithoutASchoolAndNeverQuit) {
    auto cell = New<OVEsportShcoolCell>(UITableViewCellStyle::Default, OVEsportShcoolCell::kReuseIdentifier);
    // A new row hides both buttons until it is told whether the player has joined.
    EXPECT_TRUE(cell->joinbtn()->isHidden());
    EXPECT_TRUE(cell->outBtn()->isHidden());
    int joins = 0;
    int quits = 0;
    cell->setJoinBlock([&] { ++joins; });
    cell->setOutBlock([&] { ++quits; });
    // Goes back to false at the end, so that a reused row is shown to bring the join button back.
    for (const bool joined : {false, true, false}) {
        cell->setIsHasJoinThisSchoolCircle(joined);
        EXPECT_EQ(cell->joinbtn()->isHidden(), joined);
        EXPECT_TRUE(cell->outBtn()->isHidden());
    }
    cell->setName("临江理工大学");
    EXPECT_EQ(cell->nameLabel()->text(), "临江理工大学");
    EXPECT_EQ(cell->joinbtn()->titleForState(UIControlStateNormal), "加入");
    cell->joinbtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The event is sent straight to the button, so its block runs even though the button is
    // hidden. Hiding is what keeps a user from quitting here.
    cell->outBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(quits, 1);
    // Without blocks a tap does nothing.
    cell->setJoinBlock({});
    // The empty block has to be tested before it is called, and the count stays at 1.
    cell->joinAction();
    EXPECT_EQ(joins, 1);
}

TEST(SchoolCellsTest, TheCollegeRowKeepsAHiddenStatusButtonHiddenUntilShownAgain) {
    auto cell = New<OVCollegsCell>(UITableViewCellStyle::Default, "college");
    int taps = 0;
    cell->setSupplyForCircle([&] { ++taps; });
    EXPECT_FALSE(cell->statusButton()->isHidden());
    cell->statusButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
    // Hide, reuse, then new content is the order a recycled row goes through. Neither later step
    // may reset the choice, which lasts until hideStatusBtn(false).
    cell->hideStatusBtn(true);
    cell->prepareForReuse();
    cell->setCollegs("云梦大学");
    EXPECT_TRUE(cell->statusButton()->isHidden());
    EXPECT_EQ(cell->nameLabel()->text(), "云梦大学");
    cell->hideStatusBtn(false);
    EXPECT_FALSE(cell->statusButton()->isHidden());
}

}  // namespace
