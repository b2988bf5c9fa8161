// The grid list base and the minimal refresh screen.
#include <gtest/gtest.h>

#include "app/list/ListTestSupport.h"
#include "core/ClassRegistry.h"
#include "list/OVBaseCollectionMoreViewController.h"
#include "list/OVBaseRefreshViewController.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "support/ViewShots.h"
#include "uikit/RefreshNormalHeader.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UITestDriver.h"

namespace {

// Two otherwise equal classes, so that a cell's class name alone shows which registration produced
// it. The inherited constructors let the grid create them as it does its own cells.
class GridTestCellA : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
};
class GridTestCellB : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
};
// The grid is given class names as strings; registration makes those names resolvable.
OV_REGISTER_CLASS(GridTestCellA);
OV_REGISTER_CLASS(GridTestCellB);

// Takes the cell straight from the collection view, which tests what was registered and leaves the
// controller's own cell method aside.
Ref<UICollectionViewCell> gridCell(const Ref<OVBaseCollectionMoreViewController>& grid, const std::string& id) {
    return grid->collectionView()->dequeueReusableCellWithReuseIdentifier(id, NSIndexPath::indexPathForItem(0, 0));
}

TEST(CollectionListTest, RegistersEveryNamedCellClassUnderItsIdentifier) {
    auto grid = New<OVBaseCollectionMoreViewController>();
    // Names and identifiers pair up by position, the first class with "a" and the second with "b".
    // Both lists are set before view(), because the registering happens as the view loads.
    grid->setCellClassNames({"GridTestCellA", "GridTestCellB"});
    grid->setCellIdentifiers({"a", "b"});
    grid->view();
    EXPECT_EQ(gridCell(grid, "a")->className(), "GridTestCellA");
    EXPECT_EQ(gridCell(grid, "b")->className(), "GridTestCellB");
}

TEST(CollectionListTest, WithoutANamedClassTheDefaultIdentifierGivesAPlainCell) {
    auto grid = New<OVBaseCollectionMoreViewController>();
    grid->view();
    grid->setDataArray({New<ListTestRow>(0)});
    // Goes through the controller's own cell method, which has to fall back on the default
    // identifier as none was set.
    auto cell = grid->collectionViewCellForItemAtIndexPath(*grid->collectionView(), NSIndexPath::indexPathForItem(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->className(), "UICollectionViewCell");
    EXPECT_EQ(grid->cellIdentifier(), "cellIndentifier");

    auto named = New<OVBaseCollectionMoreViewController>();
    named->setCellClassName("NoSuchGridCell");
    ::testing::internal::CaptureStderr();
    // Capture wraps the loading, as that is when the class name is looked up and the unknown one
    // reported.
    named->view();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("NoSuchGridCell"), std::string::npos);
    // Despite the unknown name, the default identifier is registered and still yields a cell.
    EXPECT_TRUE(gridCell(named, "cellIndentifier"));
}

TEST(CollectionListTest, DefaultGridIsTwoColumnsOfPicturesWithText) {
    struct Case {
        CGFloat screenWidth;
        CGSize item;
    };
    // The width is half of what 30 points leave: (320 - 30) / 2 = 145 and (375 - 30) / 2 = 172.5.
    // The height is 9/16 of the width plus 34.375, so 81.5625 + 34.375 = 115.9375. These numbers
    // are exact in binary, so comparing for equality is sound.
    for (const Case& c : {Case{320, {145, 115.9375}}, Case{375, {172.5, 131.40625}}}) {
        // The screen is sized before the grid is made, so the whole grid is built for that width.
        UIScreen::mainScreen()->setBounds({0, 0, c.screenWidth, 568});
        auto grid = New<OVBaseCollectionMoreViewController>();
        grid->view();
        auto& cv = *grid->collectionView();
        auto& layout = *grid->layout();
        EXPECT_EQ(grid->collectionViewLayoutSizeForItemAtIndexPath(cv, layout, NSIndexPath::indexPathForItem(0, 0)),
                  c.item);
        EXPECT_EQ(grid->collectionViewLayoutInsetForSectionAtIndex(cv, layout, 0), (UIEdgeInsets{5, 10, 5, 10}));
        EXPECT_EQ(grid->collectionViewLayoutMinimumLineSpacingForSectionAtIndex(cv, layout, 0), 10);
        // The spacing is a minimum: on a 320 screen two items, the side insets and this gap take
        // 290 + 20 + 5 = 315, so both columns fit.
        EXPECT_EQ(grid->collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(cv, layout, 0), 5);
    }
}

TEST(CollectionListTest, SecondFooterRequestOnlyReplacesTheBlock) {
    auto grid = New<OVBaseCollectionMoreViewController>();
    grid->view();
    int first = 0, second = 0;
    grid->addFooterRefreshBlock([&] { ++first; });
    auto footer = grid->moreFooter();
    grid->addFooterRefreshBlock([&] { ++second; });
    // Unlike the table list, the grid keeps its footer and changes just the block, so the pointer
    // taken earlier stays valid.
    EXPECT_EQ(grid->moreFooter(), footer);
    footer->beginRefreshing();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Ends the running load before the footer is told that there is no more data.
    grid->afterRequstBeforeReloadData();
    EXPECT_FALSE(grid->isLoadMore());
    grid->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->state(), RefreshState::NoMoreData);
    grid->removeFooterView();
    EXPECT_EQ(grid->moreFooter(), nullptr);
}

TEST(CollectionListTest, HeaderBeforeInstallingChangesNothingAndEndsFirst) {
    auto grid = New<OVBaseCollectionMoreViewController>();
    grid->view();
    // Remembered so that the check below can show that installing a header repaints the grid,
    // whereas setting the header colour without one leaves nothing behind.
    auto before = grid->collectionView()->backgroundColor();
    grid->setHeaderBackColor(UIColor::redColor());
    EXPECT_FALSE(grid->refreshHeader());
    int refreshes = 0;
    grid->addHeaderRefreshBlock([&] { ++refreshes; });
    EXPECT_FALSE(colorsEqual(grid->collectionView()->backgroundColor(), before));
    // Starts the refresh in code; the block has already run once when the call returns.
    grid->beginingRefresh();
    EXPECT_TRUE(grid->isRefreshing());
    EXPECT_EQ(refreshes, 1);
    // Passing false ends the header's refresh, the state set just above.
    grid->requestLoad(false);
    EXPECT_FALSE(grid->isRefreshing());
}

TEST(CollectionListTest, ShotOfAGrid) {
    UIScreen::mainScreen()->setBounds({0, 0, 320, 568});
    auto grid = New<OVBaseCollectionMoreViewController>();
    auto window = showListInWindow(grid);
    std::vector<Ref<NSObject>> rows;
    // Seven items in two columns make four rows with the last one half filled, so the picture also
    // shows an incomplete row.
    for (int i = 0; i < 7; ++i) rows.push_back(New<ListTestRow>(i));
    grid->setDataArray(rows);
    grid->addHeaderRefreshBlock([] {});
    grid->addFooterRefreshBlock([] {});
    // The cells must exist before the loop below can colour them. Plain cells are painted grey so
    // that their edges stand out in the picture.
    grid->collectionView()->reloadData();
    for (const auto& cell : grid->collectionView()->visibleCells()) cell->setBackgroundColor(UIColor::lightGrayColor());
    EXPECT_FALSE(writeViewShot(window, "collection_list").empty());
}

TEST(RefreshScreenTest, PlainHeaderRefreshesAnEmptyTable) {
    auto screen = New<OVBaseRefreshViewController>();
    auto window = showListInWindow(screen);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    int refreshes = 0;
    screen->addHeaderRefreshBlock([&] { ++refreshes; });
    ASSERT_TRUE(screen->refreshHeader());
    // A pull of 120 points is far enough to trigger the refresh, which tests the path a finger
    // takes and not a direct call.
    screen->tableView()->simulateDrag({0, 120});
    EXPECT_EQ(refreshes, 1);
    // The spinner keeps turning after the block has returned, because the refresh lasts until
    // endingRefresh is called.
    EXPECT_TRUE(screen->refreshHeader()->loadingView()->isAnimating());
    EXPECT_FALSE(writeViewShot(window, "refresh_screen").empty());
    screen->endingRefresh();
    EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
    // The table reports no rows, yet the cell method still answers for row 0 when asked directly.
    auto cell = screen->tableViewCellForRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(cell->reuseIdentifier(), "refreshCell");
}

}  // namespace
