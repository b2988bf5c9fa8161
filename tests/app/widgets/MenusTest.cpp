// The drop-down menu, the menu picker, the section filter and the area picker.
#include <gtest/gtest.h>

#include "WidgetsTestSupport.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVAreaCell.h"
#include "widgets/OVAreaPickerView.h"
#include "widgets/OVNormalMenuDownCell.h"
#include "widgets/OVNormalMenuDownView.h"
#include "widgets/OVNormalMenuPickerView.h"
#include "widgets/OVSectionFilterView.h"
#include "widgets/OVServerAreaOrder.h"

namespace {

using widgettest::WidgetTest;

// The menu, picker and filter tests share this setup. Views go under root's view, which together
// with window comes from WidgetTest, and the driver supplies both the taps and the passing of
// time. A menu is shown, the clock is moved on by kDropDuration, and its frames and state are then
// read, so a test that skips the wait is looking at the state right after the call.
class MenusTest : public WidgetTest {
protected:
    // The anchor joins the root view before a menu is shown from it, so its frame has a place on
    // screen for the panel to be positioned against.
    Ref<UIView> anchorAt(CGRect frame) {
        auto anchor = New<UIView>(frame);
        root->view()->addSubview(anchor);
        return anchor;
    }
    // Layout is forced first, so the frame read is the settled one and not a value left from
    // before the last change.
    static CGRect panelFrame(const Ref<OVNormalMenuDownView>& menu) {
        menu->layoutIfNeeded();
        return menu->contentView()->frame();
    }
    // Asks the table for the cell of each entry in dataArray, all in section 0. A row with no
    // cell, or with a cell of another class, becomes "?", so a mismatch shows up in the compared
    // list instead of dereferencing null.
    std::vector<std::string> rowsOf(const Ref<OVAreaPickerView>& picker) {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < picker->dataArray().size(); ++i) {
            auto cell = std::dynamic_pointer_cast<OVAreaCell>(
                picker->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<NSInteger>(i), 0)));
            rows.push_back(cell ? cell->areaName()->text() : "?");
        }
        return rows;
    }
    UITestDriver driver;
};

struct AnchorCase {
    const char* name;
    CGFloat anchorX;
    // The panel is 200 wide and is centred on the 60-wide anchor, then held inside the 375-point
    // width. Anchor 150 has its centre at 180, giving 80. Anchor 0 would give 30 - 100 = -70, held
    // at 0. Anchor 315 would give 345 - 100 = 245, held at 375 - 200 = 175.
    CGFloat expectedPanelX;
};

class MenuAnchorTest : public MenusTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(MenuAnchorTest, PanelSitsUnderTheAnchorOrFlushWithAnEdge) {
    auto anchor = anchorAt(CGRect{GetParam().anchorX, 100, 60, 30});
    // The numbers are the greatest height 245, the width 200, the row height 44 and the index to
    // select. Three rows make 3 * 44 = 132, below the limit, and the panel's top is the anchor's
    // bottom, 100 + 30 = 130.
    auto menu = OVNormalMenuDownView::showAtView(anchor, {"a", "b", "c"}, 245, 200, 44, 0, nullptr);
    driver.wait(OVNormalMenuDownView::kDropDuration);
    const CGRect panel = panelFrame(menu);
    EXPECT_EQ(panel.origin.x, GetParam().expectedPanelX);
    EXPECT_EQ(panel.origin.y, 130) << "right under the anchor";
    EXPECT_EQ(panel.width(), 200);
    EXPECT_EQ(panel.height(), 132);
}

INSTANTIATE_TEST_SUITE_P(Anchors, MenuAnchorTest,
                         ::testing::Values(AnchorCase{"Left", 0, 0}, AnchorCase{"Right", 315, 175},
                                           AnchorCase{"Middle", 150, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenusTest, MenuHeightFollowsRowsUpToTheLimit) {
    std::vector<std::string> ten(10, "row");
    auto anchor = anchorAt(CGRect{150, 100, 60, 30});
    // Ten rows would need 440 points, so the limit of 245 decides the height.
    auto tall = OVNormalMenuDownView::showAtView(anchor, ten, 245, 200, 44, 0, nullptr);
    driver.wait(OVNormalMenuDownView::kDropDuration);
    EXPECT_EQ(panelFrame(tall).height(), 245);
    // An empty list is a case of its own: zero rows do not give a height of zero.
    auto empty = OVNormalMenuDownView::showAtView(anchor, {}, 245, 200, 44, 0, nullptr);
    driver.wait(OVNormalMenuDownView::kDropDuration);
    EXPECT_EQ(panelFrame(empty).height(), 245) << "no titles: the maximum, empty";
}

TEST_F(MenusTest, MenuOpensFromZeroHeightWithAFaintVeil) {
    auto anchor = anchorAt(CGRect{150, 100, 60, 30});
    auto menu = OVNormalMenuDownView::initWithTitles({"a", "b"}, 1, nullptr);
    menu->showAtView(anchor);
    EXPECT_EQ(menu->superview(), window);
    // These checks come before the clock moves, so the veil's alpha and the selected row must
    // already be in place when showAtView returns.
    EXPECT_FLOAT_EQ(menu->background()->alpha(), OVNormalMenuDownView::kVeilAlpha);
    EXPECT_EQ(menu->currentSelectIndex(), 1) << "the current index is selected as it opens";
    driver.wait(OVNormalMenuDownView::kDropDuration);
    render("drop_down_menu");
}

TEST_F(MenusTest, RowTapReportsTheIndexAndCloses) {
    auto anchor = anchorAt(CGRect{150, 100, 60, 30});
    std::vector<NSInteger> picked;
    auto menu = OVNormalMenuDownView::showAtView(anchor, {"一", "二", "三"}, 245, 200, 44, 0,
                                                 [&](NSInteger index) { picked.push_back(index); });
    driver.wait(OVNormalMenuDownView::kDropDuration);
    // The rows need their frames before tapText can find one and tap its position.
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.tapText("三"));
    // Indexes count from zero, so the third title reports 2. The block has already run when the
    // tap returns, and currentIndex has moved with it; leaving the window takes a further
    // kDropDuration.
    EXPECT_EQ(picked, std::vector<NSInteger>{2});
    EXPECT_EQ(menu->currentIndex(), 2);
    driver.wait(OVNormalMenuDownView::kDropDuration);
    EXPECT_EQ(menu->superview(), nullptr);
}

TEST_F(MenusTest, VeilTapClosesWithoutAChoice) {
    auto anchor = anchorAt(CGRect{150, 100, 60, 30});
    int calls = 0;
    auto menu = OVNormalMenuDownView::showAtView(anchor, {"a", "b"}, 245, 200, 44, 1, [&](NSInteger) { ++calls; });
    driver.wait(OVNormalMenuDownView::kDropDuration);
    // Two rows under this anchor cover x 80 to 280 and y 130 to 218, so the point (20, 600) lands
    // on the veil and not on a row.
    ASSERT_TRUE(driver.tapPoint(CGPoint{20, 600}));
    driver.wait(OVNormalMenuDownView::kDropDuration);
    EXPECT_EQ(calls, 0);
    // Index 1 was passed in, yet currentIndex stays 0: showing through the class method selects a
    // row without touching currentIndex, which a row tap does set.
    EXPECT_EQ(menu->currentIndex(), 0) << "the class method never sets it";
    EXPECT_EQ(menu->superview(), nullptr);
}

TEST_F(MenusTest, ClassMethodSelectsValidIndexesOnly) {
    auto anchor = anchorAt(CGRect{150, 100, 60, 30});
    auto valid = OVNormalMenuDownView::showAtView(anchor, {"a", "b", "c"}, 245, 200, 44, 2, nullptr);
    EXPECT_EQ(valid->currentSelectIndex(), 2);
    // -1 names no row, so the selection stays at 0 instead of reaching the table. Both menus are
    // read without a wait, because the selection is made while the menu is being shown.
    auto outside = OVNormalMenuDownView::showAtView(anchor, {"a", "b", "c"}, 245, 200, 44, -1, nullptr);
    EXPECT_EQ(outside->currentSelectIndex(), 0);
}

TEST_F(MenusTest, SelectedRowUsesTheLightColours) {
    auto anchor = anchorAt(CGRect{150, 100, 60, 30});
    auto menu = OVNormalMenuDownView::showAtView(anchor, {"a", "b"}, 245, 200, 44, 1, nullptr);
    driver.wait(OVNormalMenuDownView::kDropDuration);
    // The cells are fetched from the table after the menu has opened. Either cast gives null if
    // the cell is absent or of another class, and the assertion below stops the test before the
    // colours are read.
    auto selected = std::dynamic_pointer_cast<OVNormalMenuDownCell>(
        menu->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    auto other = std::dynamic_pointer_cast<OVNormalMenuDownCell>(
        menu->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(selected && other);
    EXPECT_EQ(selected->backgroundColor(), selected->lightBackColor);
    EXPECT_EQ(other->backgroundColor(), other->normalBackColor);
}

TEST_F(MenusTest, MenuPickerReportsTapsAndKeepsItsTitleCentred) {
    auto picker = New<OVNormalMenuPickerView>(CGRect{0, 0, 200, 40});
    root->view()->addSubview(picker);
    int taps = 0;
    picker->setTapBlock([&] { ++taps; });
    picker->setTitle("第一轮");
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.tap(picker));
    EXPECT_EQ(taps, 1);
    const CGRect label = picker->serverLabel()->frame();
    // The label alone is centred in the 200-point picker, so its middle is at 100. The arrow is
    // placed 5 points after the label's right edge and does not shift the title.
    EXPECT_FLOAT_EQ(label.origin.x + label.width() / 2, 100);
    EXPECT_EQ(picker->arrowImg()->frame().origin.x, label.origin.x + label.width() + 5);
    renderView(picker, "menu_picker");
}

TEST_F(MenusTest, AreaOrderIsNumericAndDropsIdsThatAreNotNumbers) {
    // The map itself is ordered as text, which puts "10" before "2", so the expected order can
    // come only from comparing the ids as numbers. Negative ids count as numbers and sort first,
    // while "x" is left out.
    const std::map<std::string, std::string> areas{{"10", "十"}, {"2", "二"}, {"1", "一"}, {"x", "bad"}, {"-3", "负"}};
    EXPECT_EQ(OVServerAreaOrder::sortedIds(areas), (std::vector<std::string>{"-3", "1", "2", "10"}));
}

TEST_F(MenusTest, AreaPickerListsAllThenAreasInIdOrderThenNone) {
    useServerAreas({{10, "十区"}, {2, "二区"}, {1, "一区"}});
    auto picker = New<OVAreaPickerView>(CGRect{0, 0, 375, 300});
    root->view()->addSubview(picker);
    window->layoutIfNeeded();
    // The two pseudo rows stand outside the numeric order: "-1" opens the list and "0" closes it,
    // although 0 would sort before 1.
    EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"-1", "1", "2", "10", "0"}));
    EXPECT_EQ(rowsOf(picker), (std::vector<std::string>{"全部区服", "一区", "二区", "十区", "无区服"}));
    render("area_picker");

    std::vector<NSInteger> ids;
    // The block receives the whole table of names, keyed by the id as text, together with the
    // tapped id as a number. Tapping the same row twice reports it twice, and the pseudo row for
    // all areas reports -1.
    picker->setTapForArea([&](const OVAreaPickerView::AreaNames& names, NSInteger id) {
        ids.push_back(id);
        EXPECT_EQ(names.at("10"), "十区");
    });
    ASSERT_TRUE(driver.tapText("十区"));
    ASSERT_TRUE(driver.tapText("十区"));
    ASSERT_TRUE(driver.tapText("全部区服"));
    EXPECT_EQ(ids, (std::vector<NSInteger>{10, 10, -1}));
    EXPECT_EQ(picker->superview(), root->view()) << "the picker never closes itself";
}

TEST_F(MenusTest, AreaPickerWithNoAreasHasTheTwoPseudoRows) {
    useServerAreas({});
    auto picker = New<OVAreaPickerView>(CGRect{0, 0, 375, 300});
    // The rows are read before the picker has a superview, so dataArray must be filled during
    // construction.
    EXPECT_EQ(picker->dataArray(), (std::vector<std::string>{"-1", "0"}));
    root->view()->addSubview(picker);
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.tapText("无区服")) << "without a block a tap only highlights";
}

TEST_F(MenusTest, SectionFilterButtonsFollowIdOrderInRowsOfFour) {
    std::vector<std::pair<int, std::string>> areas;
    // The ids are shuffled so that the order of the buttons has to come from sorting. Eleven areas
    // and the leading button make twelve, which is three rows of four.
    for (int id : {11, 3, 7, 1, 10, 2, 9, 4, 8, 5, 6}) areas.emplace_back(id, "区" + std::to_string(id));
    useServerAreas(areas);
    auto filter = New<OVSectionFilterView>();
    filter->setFrame(UIScreen::mainScreen()->bounds());
    root->view()->addSubview(filter);
    filter->showOrHide();
    window->layoutIfNeeded();
    const auto& buttons = filter->buttons();
    ASSERT_EQ(buttons.size(), 12u);
    EXPECT_EQ(buttons[0]->currentTitle(), "随纪用户");
    // The ids run from 1 to 11 without a gap, so after sorting the area at position i is also the
    // one with id i, and its tag is 200 + i.
    for (std::size_t i = 1; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->tag(), static_cast<std::int64_t>(200 + i));
    EXPECT_EQ(filter->contentView()->frame().height(), 140) << "three rows on a 375-point screen";
    EXPECT_EQ(buttons[4]->frame(), (CGRect{10, 50, 65, 30})) << "the fifth button starts the second row";
    // The second column starts one button and one gap after the first: 10 + 65 + 10 = 85.
    EXPECT_EQ(buttons[5]->frame().origin.x, 85);
    EXPECT_TRUE(buttons[0]->isSelected());
    render("section_filter");
}

TEST_F(MenusTest, SectionFilterReportsNewSelectionsAndClosesOnEveryTap) {
    useServerAreas({{1, "一区"}, {2, "二区"}});
    auto filter = New<OVSectionFilterView>();
    filter->setFrame(UIScreen::mainScreen()->bounds());
    root->view()->addSubview(filter);
    std::vector<NSInteger> changes;
    int closes = 0;
    // The two blocks answer different questions: the first runs when the selection becomes another
    // area, the second whenever the filter closes, whatever the cause.
    filter->setFilterChanged([&](NSInteger id) { changes.push_back(id); });
    filter->setOtherPlaceClick([&] { ++closes; });
    filter->showOrHide();
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.tapText("二区"));
    EXPECT_TRUE(filter->isHidden());
    EXPECT_EQ(changes, std::vector<NSInteger>{2});
    EXPECT_EQ(filter->selectedIndex(), 2);
    // showOrHide is a toggle. The tap before it has hidden the filter, so this call opens it again
    // for the next step.
    filter->showOrHide();
    ASSERT_TRUE(driver.tapText("二区"));
    EXPECT_EQ(changes.size(), 1u) << "the selected button again changes nothing";
    filter->showOrHide();
    // The point lies far below the single row of buttons, so this tap closes the filter and leaves
    // the selection at 2.
    ASSERT_TRUE(driver.tapPoint(CGPoint{100, 500}));
    EXPECT_TRUE(filter->isHidden());
    EXPECT_EQ(filter->selectedIndex(), 2);
    // One close for the new choice, one for the repeated choice and one for the tap outside,
    // against a single entry in changes.
    EXPECT_EQ(closes, 3);
}

}  // namespace
