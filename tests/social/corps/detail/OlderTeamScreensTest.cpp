// The older team detail and five-member create form: laid out as designed,
// the form keeps at most five member rows and opens no invitation without
// a team.
#include <gtest/gtest.h>

#include "social/corps/OVCorpsCreateVC.h"
#include "social/corps/OVCorpsMembersCell.h"
#include "social/corps/OVDezaderCorpsDetailVC.h"
#include "social/corps/invite/CorpsScreenTest.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

namespace {

// The fixture adds nothing of its own: `driver`, `nav`, `show` and `settle` used in both tests
// come from `CorpsScreenTest`.
class OlderTeamScreensTest : public corpstest::CorpsScreenTest {};

TEST_F(OlderTeamScreensTest, TheOlderDetailShowsItsFixedPartsAndNoRows) {
    auto screen = New<OVDezaderCorpsDetailVC>();
    show(screen);
    EXPECT_TRUE(driver.findByText("联系电话:"));
    EXPECT_TRUE(driver.findByText("联系ZK:"));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    auto row = New<OVCorpsMembersCell>(UITableViewCellStyle::Default, "row");
    int mores = 0;
    // The first click comes before a block is set and must do nothing; only the second may count,
    // so `mores` ends at 1, not 2.
    row->moreClick();
    row->setClickMoreBlock([&] { ++mores; });
    row->moreClick();
    EXPECT_EQ(mores, 1);
}

TEST_F(OlderTeamScreensTest, TheAddRowAddsMemberRowsUpToFiveAndInvitesNobody) {
    auto form = New<OVCorpsCreateVC>();
    show(form);
    EXPECT_TRUE(driver.findByText("该场赛事报名条件:创建5人战队,成员均需在大区裂风谷地分数≥2600"));
    EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), 4);
    // Six taps go past the five-member limit, so the surplus ones reach a full form and must
    // change nothing.
    for (int tap = 0; tap < 6; ++tap) {
        // The last row is looked up again before each tap, because its index moves as member rows
        // are added.
        const auto last = form->tableView()->numberOfRowsInSection(0) - 1;
        form->tableViewDidSelectRowAtIndexPath(*form->tableView(), NSIndexPath(0, last));
        settle();
    }
    EXPECT_EQ(form->memberRows(), OVCorpsCreateVC::kMaxMembers);
    EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), 7);
    // The form still being on top shows that none of the taps pushed another screen.
    EXPECT_EQ(nav->topViewController(), form);
    form->commitInfo();
    EXPECT_TRUE(driver.findByText("请输入战队名称"));
}

}  // namespace
