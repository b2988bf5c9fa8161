// Form rows and their cell: the factories, the accessory by type, the
// required mark and the switch's block.
#include <gtest/gtest.h>

#include "personal/OVSettingItem.h"
#include "personal/form/OVSettingCell.h"
#include "personal/form/OVSettingGroup.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"

namespace {

// The tests build row items with the two factories, hand them to a cell through setItem and read
// back what the cell shows. An item carries the row's type and its ishidden flag; the cell turns
// the type into an accessory or a switch and the flag into the state of its mark. No window is
// needed, because the cell is asked directly and switch events are sent by hand.
TEST(FormItemsTest, FactoriesSetTheirFieldsOnly) {
    const auto a = OVSettingItem::itemWithIcon("icon_x", "昵称", 1, 44, true);
    EXPECT_EQ(a->icon, "icon_x");
    EXPECT_EQ(a->title, "昵称");
    EXPECT_EQ(a->type, 1);
    EXPECT_EQ(a->cellHeight, 44);
    EXPECT_TRUE(a->ishidden);
    EXPECT_EQ(a->placeHolder, "");
    EXPECT_FALSE(a->operation);
    const auto b = OVSettingItem::itemWithTitle("姓名", "请输入姓名", 0, false);
    EXPECT_EQ(b->placeHolder, "请输入姓名");
    EXPECT_EQ(b->cellHeight, 0) << "pages size these rows themselves";
    EXPECT_EQ(b->icon, "");
    auto group = New<OVSettingGroup>();
    group->items = {a, b};
    EXPECT_EQ(group->items.size(), 2u);
}

TEST(FormItemsTest, AccessoryByType) {
    (void)kUIKitControllersResetRegistered;
    struct Case {
        std::int64_t type;
        UITableViewCellAccessoryType accessory;
        bool switchShown;
    };
    const std::vector<Case> cases = {{0, UITableViewCellAccessoryType::None, false},
                                     {1, UITableViewCellAccessoryType::DisclosureIndicator, false},
                                     {2, UITableViewCellAccessoryType::None, true},
                                     {3, UITableViewCellAccessoryType::None, false}};
    // One cell serves all four types in turn, as a reused cell would. Type 3 comes right after
    // type 2, so its row also checks that the switch is taken off again.
    auto cell = New<OVSettingCell>();
    for (const auto& c : cases) {
        cell->setItem(OVSettingItem::itemWithIcon("", "行", c.type, 44, false));
        EXPECT_EQ(cell->accessoryType(), c.accessory) << c.type;
        // The switch is an accessory view, not an accessory type: type 2 reports None and still
        // has a view.
        EXPECT_EQ(cell->accessoryView() != nullptr, c.switchShown) << c.type;
        EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
        EXPECT_EQ(cell->textLabel()->text(), "行");
    }
}

TEST(FormItemsTest, RequiredMarkAndSwitchBlock) {
    auto cell = New<OVSettingCell>();
    EXPECT_EQ(cell->remindLabel()->text(), "*");
    cell->setItem(OVSettingItem::itemWithIcon("", "a", 2, 44, true));
    EXPECT_TRUE(cell->remindLabel()->isHidden());
    // The flag hides the mark, not the row. Going from true to false on the same cell shows that
    // the mark comes back.
    cell->setItem(OVSettingItem::itemWithIcon("", "a", 2, 44, false));
    EXPECT_FALSE(cell->remindLabel()->isHidden());

    // Without a block a toggle does nothing; with one it hears the new state.
    cell->switchControl()->setOn(true);
    cell->switchControl()->sendActionsForControlEvents(UIControlEventValueChanged);
    std::vector<bool> heard;
    cell->switchBlock = [&](bool on) { heard.push_back(on); };
    cell->switchControl()->setOn(false);
    cell->switchControl()->sendActionsForControlEvents(UIControlEventValueChanged);
    // Exactly one entry: the earlier toggle to true is not replayed once the block is set, and
    // setOn by itself reports nothing.
    EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
