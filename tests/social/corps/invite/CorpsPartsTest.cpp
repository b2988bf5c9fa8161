// The small parts of the team screens: the realm table, the school-circle
// list header, the invite row, the member chooser row and footer, and the
// time text of the invitation and application cards.
#include <gtest/gtest.h>

#include "foundation/NSDate.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "social/corps/OVCircleConstant.h"
#include "social/corps/OVCircleCropsHeaderView.h"
#include "social/corps/OVCorpsCardKit.h"
#include "social/corps/OVCorpsChooseMemberCell.h"
#include "social/corps/OVCorpsMembersFooterView.h"
#include "social/corps/OVCropsInviteJoinCell.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// Checks the realm table in both directions, id to name and name to id. The table with nine
// entries holds the seven realms plus two that are not realms, -1 for 全部区服 and 0 for 无区服.
TEST(CircleConstantTest, NamesIdsAndAddresses) {
    auto table = OVCircleConstant::sharedInstance();
    // The size checks are ASSERTs because the test indexes getServerArray() at 0 and 2 further
    // down.
    ASSERT_EQ(table->getServerInfoArray().size(), 9u);
    ASSERT_EQ(table->getServerArray().size(), 7u);
    std::vector<std::int64_t> ids;
    for (const auto& area : table->getServerInfoArray()) ids.push_back(area.areaId);
    // Comparing vectors also fixes the order: -1 comes first, 0 last, and the realms between them
    // are not sorted by id.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{-1, 1, 7, 3, 9, 5, 11, 13, 0}));
    EXPECT_EQ(table->serverNameWithServerId(-1), "全部区服");
    EXPECT_EQ(table->serverNameWithServerId(0), "无区服");
    // The two lookups report a miss differently: an unknown id gives nullopt, an unknown or empty
    // name gives kNotFound.
    EXPECT_EQ(table->serverNameWithServerId(2), std::nullopt);
    EXPECT_EQ(table->serverIdWithServerName("全部区服"), -1);
    EXPECT_EQ(table->serverIdWithServerName("不存在的区"), OVCircleConstant::kNotFound);
    EXPECT_EQ(table->serverIdWithServerName(""), OVCircleConstant::kNotFound);
    // The dictionary leaves out -1 and 0, although serverNameWithServerId can name both.
    EXPECT_EQ(table->getServerInfoDict().count(-1), 0u);
    EXPECT_EQ(table->getServerInfoDict().count(0), 0u);
    // Every realm is named by the game database and has its record address.
    for (const auto& area : table->getServerArray()) {
        SCOPED_TRACE(area.areaId);
        EXPECT_FALSE(area.areaName.empty());
        // The round trip would also fail if two realms shared a name, since one name can lead back
        // to just one id.
        EXPECT_EQ(table->serverIdWithServerName(area.areaName), area.areaId);
        EXPECT_EQ(area.areaUrl.rfind("https://", 0), 0u);
        EXPECT_EQ(area.areaUrl.back(), '/');
    }
    EXPECT_NE(table->getServerArray()[0].areaUrl, table->getServerArray()[2].areaUrl);
    // Comparing addresses shows that the dictionary is one lasting object returned by reference,
    // not a copy built for the call.
    EXPECT_EQ(&table->getServerDic(), &OVCircleConstant::sharedInstance()->getServerDic());
}

TEST(CircleCropsHeaderTest, TabsRunTheirBlockOnlyWhenTheyChange) {
    auto header = New<OVCircleCropsHeaderView>(CGRect{0, 0, 375, 44});
    int already = 0, recruit = 0;
    std::vector<Ref<UIButton>> areas;
    header->setTapForAlreadyHave([&] { ++already; });
    header->setTapForRecruit([&] { ++recruit; });
    EXPECT_TRUE(header->alreadyBtn()->isSelected());
    // The already tab starts selected, so clicking it again must not run its block.
    header->alreadyClick();
    EXPECT_EQ(already, 0);
    header->recuitClick();
    EXPECT_EQ(recruit, 1);
    EXPECT_FALSE(header->alreadyBtn()->isSelected());
    // Selecting from code moves the highlight back without running the block, unlike a click.
    header->selectedAlreadyBtn(true);
    EXPECT_EQ(already, 0);
    EXPECT_TRUE(header->alreadyBtn()->isSelected());
    header->areaChoose();  // no block: nothing
    header->setAreaChooseBlock([&](const Ref<UIButton>& b) { areas.push_back(b); });
    header->areaChoose();
    EXPECT_EQ(areas.size(), 1u);
    // An empty name falls back to the title for all realms rather than leaving the button blank.
    header->setAreaName("");
    EXPECT_EQ(header->chooseBtn()->currentTitle(), "全部区服");
    header->setAreaName("3区");
    EXPECT_EQ(header->chooseBtn()->currentTitle(), "3区");
}

TEST(CropsInviteJoinCellTest, ReportsTheTapAndLaysTheSignatureAgainstTheButton) {
    auto cell = New<OVCropsInviteJoinCell>(UITableViewCellStyle::Default, "c");
    cell->invite();  // no block: nothing
    int taps = 0;
    cell->setInviteBlcok([&](const Ref<NSObject>&) { ++taps; });
    auto user = New<OVTweetUserAttentionModel>();
    user->nickname = "夜行者";
    user->setSign("一起上分");
    cell->setModel(user, true);
    // The frames read below exist only after the row has a size and has been laid out. At width
    // 375 the button ends at 360, and the signature ends 10 points before the button starts.
    cell->setFrame(CGRect{0, 0, 375, 70});
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->eachImg()->isHidden());
    EXPECT_EQ(cell->inviteBtn()->currentTitle(), "邀请组队");
    EXPECT_DOUBLE_EQ(cell->detailMsg()->frame().maxX(), cell->inviteBtn()->frame().minX() - 10);
    EXPECT_DOUBLE_EQ(cell->inviteBtn()->frame().maxX(), 375 - 15);
    // Sending the control event, rather than calling invite(), proves that the button itself is
    // wired to the block.
    cell->inviteBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
}

TEST(CorpsChooserTest, RowAndFooter) {
    auto row = New<OVCorpsChooseMemberCell>(UITableViewCellStyle::Default, "c");
    EXPECT_EQ(OVCorpsChooseMemberCell::cellHeight(), 54);
    row->setFrame(CGRect{0, 0, 375, 54});
    row->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(row->iconView()->frame().width(), 40);
    // The icon starts at 60 and is 40 wide, so it ends at 100.
    EXPECT_DOUBLE_EQ(row->iconView()->frame().minX(), 15 + 25 + 20);
    auto footer = New<OVCorpsMembersFooterView>(CGRect{0, 0, 375, 50});
    // The title must already show a count before setMembers has been called.
    EXPECT_EQ(footer->saveBtn()->currentTitle(), "完成(0)");
    footer->setMembers({New<NSObject>(), New<NSObject>(), New<NSObject>()});
    // The button counts the members chosen.
    EXPECT_EQ(footer->saveBtn()->currentTitle(), "完成(3)");
    EXPECT_EQ(footer->collectionViewNumberOfItemsInSection(*footer->membersView(), 0), 3);
}

TEST(CorpsCardTimeTest, ThisYearWithoutTheYear) {
    // Fixing the clock keeps the year comparison independent of the day the test runs.
    RunLoop::main().useVirtualClock(1797292800);  // 2026-12-15 UTC
    // Zero and negative times give an empty text, not a date in 1970 or before.
    EXPECT_EQ(OVCorpsCardKit::timeText(0), "");
    EXPECT_EQ(OVCorpsCardKit::timeText(-1), "");
    // Thirty days back is 15 November 2026, far enough from New Year that no time zone moves it
    // into another year.
    const std::string thisYear = OVCorpsCardKit::timeText(1797292800 - 86400 * 30);
    EXPECT_EQ(thisYear.find("2026"), std::string::npos) << thisYear;
    EXPECT_NE(thisYear.find("月"), std::string::npos);
    // This is 6 December 2025, so the text must open with the year.
    const std::string earlier = OVCorpsCardKit::timeText(1765000000);
    EXPECT_EQ(earlier.rfind("2025年", 0), 0u) << earlier;
}

}  // namespace
