// The operation sheet and the reason lists: the tile table, the band's rows,
// taps that run an action and always close the sheet, the radio rows and the
// delete panel that only its dimmed area closes.
#include <gtest/gtest.h>

#include "forum/OVOperationModel.h"
#include "forum/OVPostDeleteReasonView.h"
#include "forum/OVPostOperationSelectCell.h"
#include "forum/OVPostOperationSelectView.h"
#include "forum/OVPostReportItem.h"
#include "forum/OVPostReportView.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Gives the view the whole screen before the layout pass, so the frames and tap points the tests
// read are already in place. Each test keeps the returned window in a local while it measures or
// taps.
Ref<UIWindow> windowWith(const Ref<UIView>& view) {
    auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->makeKeyAndVisible();
    view->setFrame(window->bounds());
    window->addSubview(view);
    window->layoutIfNeeded();
    return window;
}

// The operated flag swaps both title and icon for types 0, 4, 5 and 10. Type 10 borrows the icons
// of type 5 under its own titles. An unknown type such as 11 or -1 gives a model with empty
// strings, not a null one, and its action still works.
TEST(OperationModelTest, TitlesAndIconsFollowTypeAndState) {
    struct Case {
        int type;
        bool operated;
        const char* name;
        const char* icon;
    };
    const Case cases[] = {
        {0, false, "置顶", "post_operation_top_normal.png"},
        {0, true, "取消置顶", "post_operation_top_selected.png"},
        {1, true, "取消加精", "post_operation_best_selected.png"},
        {2, true, "分享", "post_operation_share.png"},
        {3, true, "删除", "post_operation_delete.png"},
        {4, false, "倒序查看", "post_operation_order_normal.png"},
        {4, true, "顺序查看", "post_operation_order_selected.png"},
        {5, false, "收藏", "post_operation_collect_normal.png"},
        {5, true, "取消收藏", "post_operation_collect_selected.png"},
        {6, false, "举报", "post_operation_report.png"},
        {7, true, "取消关闭", "post_operation_close_selected.png"},
        {8, true, "提升", "post_operation_up.png"},
        {9, false, "下沉", "post_operation_down.png"},
        {10, true, "取消订阅", "post_operation_collect_selected.png"},
        {10, false, "订阅", "post_operation_collect_normal.png"},
        {11, true, "", ""},
        {-1, false, "", ""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so each case counts its own action from zero.
        int runs = 0;
        auto model = OVOperationModel::getModelWithType(c.type, c.operated, [&] { ++runs; });
        EXPECT_EQ(model->cellName, c.name) << c.type << c.operated;
        EXPECT_EQ(model->cellIcon, c.icon) << c.type << c.operated;
        // Stops here if the action was lost, before the next line would call an empty one.
        ASSERT_TRUE(model->cellAction);
        model->cellAction();
        EXPECT_EQ(runs, 1);
        // The unknown types have no icon name, so there is no bundle image to look up for them.
        if (*c.icon) {
            EXPECT_TRUE(UIImage::imageNamed(std::string("OrvynFrameworks.bundle/") + c.icon)) << c.icon;
        }
    }
}

// The expected height is 20 plus 95 for each started row of four: a 75-point tile and a 20-point
// gap. Five tiles need two rows, 20 + 2 * 95 = 210, and ten need three, 305. An empty sheet keeps
// the 20 points of padding.
TEST(OperationSheetTest, BandHeightGrowsByRowsOfFour) {
    const std::pair<std::size_t, CGFloat> cases[] = {{0, 20}, {1, 115}, {4, 115}, {5, 210}, {8, 210}, {10, 305}};
    for (const auto& [count, height] : cases) {
        auto sheet = New<OVPostOperationSelectView>();
        std::vector<Ref<OVOperationModel>> models;
        for (std::size_t i = 0; i < count; ++i) models.push_back(OVOperationModel::getModelWithType(6, false, nullptr));
        sheet->setDataArray(models);
        auto window = windowWith(sheet);
        EXPECT_EQ(sheet->collectionView()->frame().height(), height) << count;
        EXPECT_EQ(sheet->collectionView()->frame().width(), window->bounds().width());
    }
}

// The types are deliberately out of numeric order: tiles follow the array, so type 5 comes first
// and its title is the one checked on item 0.
TEST(OperationSheetTest, FourTilesARowAndTheFifthStartsTheNext) {
    auto sheet = New<OVPostOperationSelectView>();
    std::vector<Ref<OVOperationModel>> models;
    for (int type : {5, 0, 1, 8, 9}) models.push_back(OVOperationModel::getModelWithType(type, false, nullptr));
    sheet->setDataArray(models);
    auto window = windowWith(sheet);
    std::vector<CGRect> frames;
    for (std::size_t i = 0; i < models.size(); ++i) {
        auto cell = sheet->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(static_cast<NSInteger>(i), 0));
        // A missing cell ends the test before its frame is read.
        ASSERT_TRUE(cell) << i;
        frames.push_back(cell->frame());
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(frames[i].minY(), 20) << i;
    EXPECT_EQ(frames[0].minX(), 20);
    // The fourth tile must still end inside the window, or the row would hold fewer than four.
    EXPECT_LT(frames[3].maxX(), window->bounds().width());
    // Top inset 20, one tile of 75 and a gap of 20 put the second row at 115.
    EXPECT_EQ(frames[4].minY(), 20 + 75 + 20);
    EXPECT_EQ(frames[4].minX(), 20);
    EXPECT_EQ(frames[0].size, (CGSize{55, 75}));
    auto tile = std::dynamic_pointer_cast<OVPostOperationSelectCell>(
        sheet->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->titleLabel()->text(), "收藏");
    EXPECT_TRUE(tile->imageView()->image());
    // The square icon takes 55 of the tile's 75 points of height.
    EXPECT_EQ(tile->imageView()->frame().size, (CGSize{55, 55}));
    EXPECT_FALSE(writeViewShot(window, "operation-sheet").empty());
}

TEST(OperationSheetTest, EveryTapClosesTheSheetAndATileRunsItsAction) {
    // The two counting actions add 1 and 10, so the total tells which of them ran: 1 after the
    // report tile, still 1 after the share tile, 11 after the unknown type.
    int reports = 0;
    auto sheet = New<OVPostOperationSelectView>();
    sheet->setDataArray({OVOperationModel::getModelWithType(6, false, [&] { ++reports; }),
                         OVOperationModel::getModelWithType(2, false, nullptr),
                         OVOperationModel::getModelWithType(42, false, [&] { reports += 10; })});
    auto window = windowWith(sheet);
    UITestDriver driver(window);

    ASSERT_TRUE(driver.tapText("举报"));
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(sheet->isHidden());

    // Closing hides the sheet and leaves it in the window, so showing it again is enough for the
    // next tap.
    sheet->setHidden(false);
    ASSERT_TRUE(driver.tapText("分享"));  // no action: only closes
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(sheet->isHidden());

    // The untitled tile of an unknown type still runs its action.
    sheet->setHidden(false);
    window->layoutIfNeeded();
    // This tile has no title to search for, so it is fetched by its index and tapped as a view.
    auto blank = sheet->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
    ASSERT_TRUE(blank);
    ASSERT_TRUE(driver.tap(blank));
    EXPECT_EQ(reports, 11);
    EXPECT_TRUE(sheet->isHidden());

    // Below the band the host's content shows; a tap there closes too.
    sheet->setHidden(false);
    // Three tiles make a band 115 points high, so a point 50 above the bottom edge is well below
    // it.
    ASSERT_TRUE(driver.tapPoint(CGPoint{100, window->bounds().height() - 50}));
    EXPECT_TRUE(sheet->isHidden());
    EXPECT_EQ(reports, 11);
}

// Rows are 35 high and half the list wide, filled left to right. Five titles need three rows, so 3
// * 35 = 105, and the fourth title (index 3) sits at x 150, y 35.
TEST(ReasonListTest, RowsFillTwoColumnsAndOneReasonIsChosen) {
    struct Case {
        std::vector<std::string> titles;
        CGFloat height;
    };
    const Case cases[] = {{{"a", "b", "c", "d", "e"}, 105}, {{"a", "b", "c", "d"}, 70}, {{}, 0}};
    for (const auto& c : cases) {
        auto list = New<OVPostReportView>(c.titles);
        // The frame is taller than any case needs, which shows that the rows keep their 35 points
        // and do not stretch to fill it.
        list->setFrame(CGRect{0, 0, 300, 200});
        list->layoutIfNeeded();
        ASSERT_EQ(list->items().size(), c.titles.size());
        EXPECT_EQ(list->contentHeight(), c.height);
        // This holds for the empty list too, so an index of 0 does not prove that there is a
        // reason to read.
        EXPECT_EQ(list->selectedIndex(), 0);
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            const auto& row = list->items()[i];
            // Row tags start at 100, so a tag is the row's index plus 100.
            EXPECT_EQ(row->tag(), 100 + static_cast<std::int64_t>(i));
            EXPECT_EQ(row->frame(), (CGRect{i % 2 == 0 ? 0.0 : 150.0, static_cast<CGFloat>(i / 2) * 35, 150, 35})) << i;
            EXPECT_EQ(row->titleLabel()->text(), c.titles[i]);
        }
    }
}

TEST(ReasonListTest, TappingMovesTheMarkAndTheChosenRowChangesNothing) {
    auto list = New<OVPostReportView>(std::vector<std::string>{"广告垃圾", "重复发帖", "违规内容", "恶意灌水"});
    auto window = windowWith(list);
    const auto selected = UIImage::imageNamed("OrvynFrameworks.bundle/post_report_selected.png");
    const auto normal = UIImage::imageNamed("OrvynFrameworks.bundle/post_report_normal.png");
    ASSERT_TRUE(selected && normal);
    // These checks compare image references, so they rely on a repeated lookup of one name giving
    // the same image object.
    EXPECT_EQ(list->items()[0]->selectImageView()->image(), selected);
    UITestDriver driver(window);
    // The first row is chosen from the start. Tapping it again must not clear it, since the rows
    // act as radio buttons and not as toggles.
    ASSERT_TRUE(driver.tapText("广告垃圾"));
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(list->items()[0]->selectImageView()->image(), selected);
    ASSERT_TRUE(driver.tapText("恶意灌水"));
    EXPECT_EQ(list->selectedIndex(), 3);
    // The earlier row has to lose its mark in the same tap, or two reasons would look chosen.
    EXPECT_EQ(list->items()[0]->selectImageView()->image(), normal);
    EXPECT_EQ(list->items()[3]->selectImageView()->image(), selected);
}

TEST(DeleteReasonPanelTest, DeleteSendsTheChosenReasonAndKeepsThePanelOpen) {
    auto panel = New<OVPostDeleteReasonView>();
    auto window = windowWith(panel);
    UITestDriver driver(window);
    // Without a block the button does nothing.
    ASSERT_TRUE(driver.tapText("删除"));
    EXPECT_FALSE(panel->isHidden());

    // Collects every reason handed over, so the final comparison also proves that the tap made
    // before the block was set sent nothing later.
    std::vector<std::string> sent;
    panel->deleteClickBlock = [&](const std::string& reason) { sent.push_back(reason); };
    // No row has been tapped yet, so this sends the preselected first reason.
    ASSERT_TRUE(driver.tapText("删除"));
    ASSERT_TRUE(driver.tapText("恶意灌水"));
    ASSERT_TRUE(driver.tapText("删除"));
    EXPECT_EQ(sent, (std::vector<std::string>{"广告/SPAM", "恶意灌水"}));
    // Hiding the panel after a delete is left to whoever sets the block.
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->backgroundPanel()->frame().height(), 200);
    EXPECT_EQ(panel->deleteButton()->frame().maxY(), window->bounds().height());
    EXPECT_FALSE(writeViewShot(window, "delete-reason-panel").empty());
}

TEST(DeleteReasonPanelTest, OnlyTheDimmedAreaHidesThePanel) {
    auto panel = New<OVPostDeleteReasonView>();
    auto window = windowWith(panel);
    UITestDriver driver(window);
    // The panel view fills the window, so this frame can be used directly for window tap points.
    const CGRect grey = panel->backgroundPanel()->frame();
    ASSERT_TRUE(driver.tapPoint(CGPoint{grey.maxX() - 5, grey.minY() + 5}));  // the grey panel itself
    EXPECT_FALSE(panel->isHidden());
    ASSERT_TRUE(driver.tapText("违规内容"));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->reportView()->selectedIndex(), 2);
    // The grey panel is 200 points high at the bottom, so this point near the top left falls on
    // the dimmed area.
    ASSERT_TRUE(driver.tapPoint(CGPoint{50, 50}));
    EXPECT_TRUE(panel->isHidden());
    // Shown again, the last reason is still chosen.
    panel->setHidden(false);
    EXPECT_EQ(panel->reportView()->selectedIndex(), 2);
}

}  // namespace
