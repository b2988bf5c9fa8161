// Shots of the leader's team screens, which no opener reaches before the
// school circle: the detail with its menu, the member actions, the profile
// editor and realm picker, the create form and the name screen. Each shot is
// checked for what the leader must see on it.
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "social/corps/OVCropsCreateVC.h"
#include "social/corps/OVCropsDetailVC.h"
#include "social/corps/OVCropsHeaderView.h"
#include "social/corps/OVCropsInfoVC.h"
#include "social/corps/OVCropsMemberCell.h"
#include "social/corps/OVCropsMembersVC.h"
#include "social/corps/invite/CorpsScreenTest.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

namespace {

// Walks the team leader's screens in a test window: each test shows a screen, taps through it by
// visible text or button, checks that the expected texts are there and writes a picture at each
// stop. SetUp signs in to the community first, then starts the esports login and settles, all
// before a screen is opened. The settle() after a tap lets the new view appear before it is
// searched.
class LeaderScreenShotsTest : public corpstest::CorpsScreenTest {
protected:
    void SetUp() override {
        corpstest::CorpsScreenTest::SetUp();
        signInCommunityOnly(10006, "云岚");
        OVPostApiData::sharedInstance()->esportPossLogin();
        testenv::settle();
    }
    // An empty result from writeViewShot counts as a failed shot, and the message names which one.
    void shoot(const std::string& name) { EXPECT_FALSE(writeViewShot(window, name).empty()) << name; }
};

TEST_F(LeaderScreenShotsTest, DetailMenuAndMemberActions) {
    auto screen = New<OVCropsDetailVC>();
    screen->setTeamId("team-yunlan");
    show(screen);
    EXPECT_TRUE(driver.findByText("云岚战队"));
    EXPECT_TRUE(driver.findByText("擅长英雄:"));
    shoot("teams-leader-detail");
    ASSERT_TRUE(driver.tap(driver.findByText("战队操作")));
    settle();
    for (const char* item : {"分享", "解散战队", "邀请好友", "申请列表", "取消招募"}) {
        EXPECT_TRUE(driver.findByText(item)) << item;
    }
    shoot("teams-leader-menu");
    // A second tap on the same button puts the menu away before the member rows are used.
    ASSERT_TRUE(driver.tap(driver.findByText("战队操作")));
    auto rows = screen->memberVC()->tableView()->visibleCells();
    ASSERT_GE(rows.size(), 2u);
    // The cast makes sure that the second row is a member cell before its button is tapped.
    auto second = std::dynamic_pointer_cast<OVCropsMemberCell>(rows[1]);
    ASSERT_TRUE(second);
    ASSERT_TRUE(driver.tap(second->moreInfoBtn()));
    settle();
    EXPECT_TRUE(driver.findByText("开除队员"));
    EXPECT_TRUE(driver.findByText("提升队长"));
    shoot("teams-leader-member-actions");
    ASSERT_TRUE(driver.tapText("开除队员"));
    settle();
    // The test stops at the confirmation without pressing it, so the kick is not carried through.
    EXPECT_TRUE(driver.findByText("确认"));
    shoot("teams-leader-kick-confirm");
}

TEST_F(LeaderScreenShotsTest, ProfileEditorAndRealmPicker) {
    auto screen = New<OVCropsDetailVC>();
    screen->setTeamId("team-yunlan");
    show(screen);
    ASSERT_TRUE(driver.tap(screen->topView()->moreInfoBtn()));
    settle();
    EXPECT_TRUE(driver.findByText("编辑战队资料"));
    EXPECT_TRUE(driver.findByText("保存"));
    shoot("teams-leader-profile");
    ASSERT_TRUE(driver.tapText("所属区服"));
    settle();
    EXPECT_TRUE(driver.findByText("所属区服"));
    shoot("teams-leader-realm-picker");
}

TEST_F(LeaderScreenShotsTest, CreateFormAndNameScreen) {
    auto form = New<OVCropsCreateVC>();
    show(form);
    EXPECT_TRUE(driver.findByText("创建战队"));
    EXPECT_TRUE(driver.findByText("点击放入图片"));
    EXPECT_TRUE(driver.findByText("所属区服:"));
    shoot("teams-create-form");
    // The form's name row leads to a separate screen, whose hint gives the limit of 15 characters
    // and says that the name is final.
    ASSERT_TRUE(driver.tapText("战队名称"));
    settle();
    EXPECT_TRUE(driver.findByText("友情提示：战队名称不可超过15字,不能输入表情,一旦确定不可更改."));
    shoot("teams-create-name");
}

}  // namespace
