/*
 * Drives the two pickers for positions and heroes through choosing, unchoosing and saving. Each
 * picker is pushed above a plain root controller and given a callback that stores the names handed
 * back and counts the calls. The tests change the selection through table, grid, check box, search
 * or footer, and then save to compare the result with what was chosen. A last test creates both
 * pickers through the class registry.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/ClassRegistry.h"
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"
#include "gamedata/browser/picker/OVAdeptHeroCollectionCell.h"
#include "gamedata/browser/picker/OVAdeptHeroVC.h"
#include "gamedata/browser/picker/OVAdeptPositionVC.h"
#include "gamedata/browser/picker/OVHeroAdeptedView.h"
#include "uikit/AlertPanelView.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVCheckButton.h"

using gamedatatest::GameDataTest;

namespace {

class PickersTest : public GameDataTest {};

// Lets names be compared without regard to the order in which they are handed back.
std::set<std::string> asSet(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }


TEST_F(PickersTest, PositionsTickByRowOrBoxAndSaveTheirNames) {
    auto root = New<UIViewController>();
    show(root);
    auto picker = New<OVAdeptPositionVC>();
    std::vector<std::string> handed;
    // Counting the calls separates a callback that never ran from one that ran with an empty list.
    // The callback refers to both locals, so they must outlive its last use.
    int calls = 0;
    picker->setDidSelectedPositions([&](const std::vector<std::string>& names) {
        handed = names;
        ++calls;
    });
    navigation->pushViewController(picker, false);
    window->layoutIfNeeded();
    EXPECT_EQ(picker->title(), "选择擅长位置");
    auto& table = *picker->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 5);
    // Saving with nothing ticked hands nothing back and stays.
    picker->savePosition();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(navigation->topViewController(), picker);
    UITestDriver driver;
    ASSERT_TRUE(driver.isAlertShown());
    // Closes the alert through its own first button before the test goes on to tap inside the
    // table.
    ASSERT_TRUE(driver.pressAlertButton(AlertPanelView::visiblePanel()->button(0)->currentTitle()));
    // A row tapped twice is unticked again; the box and the row do the same.
    picker->tableViewDidSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    picker->tableViewDidSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(picker->selectedSet().empty());
    auto box = std::dynamic_pointer_cast<OVCheckButton>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0))
                                                            ->accessoryView());
    ASSERT_TRUE(box);
    // Row 1 is ticked through its box and the other four through their rows, so the save has to
    // gather both ways into one selection of five.
    ASSERT_TRUE(driver.tap(box));
    EXPECT_TRUE(box->isSelected());
    for (int row : {0, 2, 3, 4}) picker->tableViewDidSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0));
    picker->savePosition();
    EXPECT_EQ(calls, 1);
    // The size is checked on the raw list because the set below would hide a name handed back
    // twice.
    EXPECT_EQ(handed.size(), 5u);
    EXPECT_EQ(asSet(handed), (std::set<std::string>{"主核", "打野", "劣单", "辅助", "中单"}));
}

TEST_F(PickersTest, UpToThreeHeroesAreChosenRemovedAndSaved) {
    auto root = New<UIViewController>();
    show(root);
    auto picker = New<OVAdeptHeroVC>();
    std::vector<std::string> handed;
    int calls = 0;
    picker->setDidSelectedHeros([&](const std::vector<std::string>& names) {
        handed = names;
        ++calls;
    });
    navigation->pushViewController(picker, false);
    ASSERT_TRUE(waitFor([&] { return picker->dataArray().size() == 3; }));
    window->layoutIfNeeded();
    EXPECT_EQ(picker->title(), "选择擅长英雄");
    auto& grid = *picker->collectionView();
    // A reference into the picker's own data, used again for the search text below, so it relies
    // on the browsing sections surviving the taps.
    const auto& strength = picker->dataArray()[0].heroes;
    ASSERT_GE(strength.size(), 4u);
    // Before any choice the footer shows three empty slots.
    EXPECT_EQ(picker->footerView()->selectedImages().size(), 3u);
    picker->save();
    EXPECT_EQ(calls, 0);
    // The taps take the first four heroes of the first section; three are accepted and the fourth
    // leaves the count unchanged.
    for (int i = 0; i < 4; ++i) picker->collectionViewDidSelectItemAtIndexPath(grid, NSIndexPath::indexPathForItem(i, 0));
    EXPECT_EQ(picker->imageCount(), 3u) << "a fourth hero is refused";
    // The same hero tapped in the search result counts as the chosen one.
    picker->searchBar()->setText(strength[0]->name.value_or(""));
    picker->reloadSearchData();
    ASSERT_EQ(grid.numberOfSections(), 1);
    // This hero is already chosen, so the tap takes it out again and the count falls from 3 to 2.
    // A choice tied to the grid position instead of the hero would fail here.
    picker->collectionViewDidSelectItemAtIndexPath(grid, NSIndexPath::indexPathForItem(0, 0));
    EXPECT_EQ(picker->imageCount(), 2u);
    picker->searchBar()->setText("");
    picker->reloadSearchData();
    EXPECT_EQ(grid.numberOfSections(), 3);
    // Removing through a slot closes the gap; an empty slot does nothing.
    auto footer = picker->footerView();
    // Copied rather than referenced, because the deletion changes the list it comes from.
    const auto removed = footer->selectedImages()[0];
    footer->deleteImageWithModel(removed);
    EXPECT_EQ(picker->imageCount(), 1u);
    EXPECT_EQ(footer->selectedImages().size(), 3u);
    // One hero is left, so the last slot holds only a placeholder. The list still has three
    // entries, which keeps index 2 valid.
    footer->deleteImageWithModel(footer->selectedImages()[2]);
    EXPECT_EQ(picker->imageCount(), 1u);
    // Remembered before saving, so the expected name does not depend on what the save does to the
    // selection.
    const std::string kept = picker->selectedImages()[0]->name.value_or("");
    picker->save();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, (std::vector<std::string>{kept}));
}

// The registry looks classes up by these strings, so renaming a class or losing its registration
// breaks the lookup without any compile error.
TEST_F(PickersTest, TheProfileEditorCanCreateThePickersByName) {
    EXPECT_TRUE(ClassRegistry::createAs<OVAdeptHeroVC>("OVAdeptHeroVC"));
    EXPECT_TRUE(ClassRegistry::createAs<OVAdeptPositionVC>("OVAdeptPositionVC"));
}

}  // namespace
