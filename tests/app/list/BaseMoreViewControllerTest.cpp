// The table list base: its table, the cell factory and its defaults.
#include <gtest/gtest.h>

#include "app/list/ListTestSupport.h"
#include "base/OVBaseCell.h"
#include "core/ClassRegistry.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "uikit/UIColor.h"

namespace {

// Registration under its name is what lets the controller build this cell from a plain string; the
// default constructor takes no style or identifier.
class ListTestCell : public OVBaseCell {
public:
    ListTestCell() = default;
};
OV_REGISTER_CLASS(ListTestCell);

// Calling view() loads the view and with it the table, so callers get a list whose tableView() is
// ready. Properties that are read at load time must be set before view(), which is why the grouped
// case below builds its own controller.
Ref<OVBaseMoreViewController> loadedList() {
    auto list = New<OVBaseMoreViewController>();
    list->view();
    return list;
}

// Asks the controller itself for the cell, past the table, so it works even when the data array is
// empty.
Ref<UITableViewCell> firstCell(const Ref<OVBaseMoreViewController>& list) {
    return list->tableViewCellForRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(0, 0));
}

TEST(BaseMoreViewControllerTest, TableFillsTheViewWithoutSeparatorsAndKeepsItsStyle) {
    auto list = loadedList();
    auto table = list->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->frame(), list->view()->bounds());
    EXPECT_EQ(table->style(), UITableViewStyle::Plain);
    EXPECT_EQ(table->separatorStyle(), UITableViewCellSeparatorStyle::None);
    EXPECT_EQ(table->keyboardDismissMode(), UIScrollViewKeyboardDismissMode::OnDrag);
    list->setUseGroupStyleTable(true);  // too late: read when the view loads
    EXPECT_EQ(list->tableView()->style(), UITableViewStyle::Plain);

    auto grouped = New<OVBaseMoreViewController>();
    // Both settings come before view(), since the table takes its style when it is created.
    grouped->setUseGroupStyleTable(true);
    grouped->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
    grouped->view();
    EXPECT_EQ(grouped->tableView()->style(), UITableViewStyle::Grouped);
    EXPECT_EQ(grouped->tableView()->separatorStyle(), UITableViewCellSeparatorStyle::SingleLine);
}

TEST(BaseMoreViewControllerTest, RowsComeFromTheDataArrayInOneSection) {
    auto list = loadedList();
    auto& table = *list->tableView();
    EXPECT_EQ(list->numberOfSectionsInTableView(table), 1);
    list->setDataArray({New<ListTestRow>(1), New<ListTestRow>(2)});
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 2);
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 3), 2) << "every section reports the full count";
    list->setDataArray({});
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 0);
    // With no rows left, the row height still answers 44, as it does not look into the data array.
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 44);
}

// The first two fields are set on the list; the other three are what the list and its cell must
// report once a cell has been made.
struct CellFactoryCase {
    std::string identifier;
    std::string className;
    std::string expectedIdentifier;
    std::string expectedClassName;
    std::string expectedCellClass;
};

class CellFactoryTest : public ::testing::TestWithParam<CellFactoryCase> {};

TEST_P(CellFactoryTest, MakesTheNamedCellOrAPlainOne) {
    const auto& c = GetParam();
    auto list = loadedList();
    // Identifier and class name are set after the view has loaded and still take effect, because
    // the factory reads them when a cell is asked for.
    list->setCellIdentifier(c.identifier);
    list->setCellClassName(c.className);
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this one call, so the log holds what making the cell wrote
    // and nothing from loading the list.
    auto cell = firstCell(list);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(cell) << "every row gets a cell";
    EXPECT_EQ(cell->className(), c.expectedCellClass);
    EXPECT_EQ(cell->reuseIdentifier(), c.expectedIdentifier);
    // An empty setting reads back as its default after the call, so the list and its cells agree
    // on the identifier.
    EXPECT_EQ(list->cellIdentifier(), c.expectedIdentifier);
    // For an unknown class the list keeps the name it was given, although the cell is a plain
    // UITableViewCell.
    EXPECT_EQ(list->cellClassName(), c.expectedClassName);
    const bool unknown = c.className == "NoSuchCell";
    // The comparison works both ways: an unknown name must show up in the log, and the other cases
    // must not mention it.
    EXPECT_EQ(log.find("NoSuchCell") != std::string::npos, unknown) << log;
}

// The cases cover both settings empty, both given, the class alone, and a class that is not
// registered. The defaults apply to each setting separately: the third case keeps its class and
// gets the default identifier.
INSTANTIATE_TEST_SUITE_P(
    Names, CellFactoryTest,
    ::testing::Values(CellFactoryCase{"", "", "cellIndentifier", "UITableViewCell", "UITableViewCell"},
                      CellFactoryCase{"row", "ListTestCell", "row", "ListTestCell", "ListTestCell"},
                      CellFactoryCase{"", "ListTestCell", "cellIndentifier", "ListTestCell", "ListTestCell"},
                      CellFactoryCase{"row", "NoSuchCell", "row", "NoSuchCell", "UITableViewCell"}));

TEST(BaseMoreViewControllerTest, PlainCellsTakeTheCellStyleAndAreReused) {
    auto list = loadedList();
    list->setCellStyle(UITableViewCellStyle::Subtitle);
    auto cell = firstCell(list);
    EXPECT_EQ(cell->style(), UITableViewCellStyle::Subtitle);
    list->setDataArray({New<ListTestRow>(1)});
    // The table needs a frame that can hold the row before layout, or no cell would count as
    // visible.
    list->tableView()->setFrame({0, 0, 320, 400});
    list->tableView()->reloadData();
    // reloadData is followed by a forced layout, so that the cells exist by the time they are
    // counted.
    list->tableView()->layoutIfNeeded();
    EXPECT_EQ(list->tableView()->visibleCells().size(), 1u);
}

TEST(BaseMoreViewControllerTest, HeaderPaintsTheListAndHeaderColoursOnlyWhenInstalled) {
    auto list = loadedList();
    list->setHeaderBackColor(UIColor::redColor());  // no header yet: nothing
    // With no header and no footer installed, both questions answer false instead of failing.
    EXPECT_FALSE(list->isRefreshing());
    EXPECT_FALSE(list->isLoadMore());
    list->addHeaderRefreshBlock([] {});
    auto header = list->refreshHeader();
    ASSERT_TRUE(header);
    EXPECT_TRUE(colorsEqual(header->backgroundColor(), UIColor::clearColor()));
    // Installing the header also paints the table behind it light grey, 0xe2 / 255 or about 0.886
    // in each channel, while the header itself stays clear.
    EXPECT_TRUE(colorsEqual(list->tableView()->backgroundColor(), UIColor::colorWithRed(0xe2 / 255.0, 0xe2 / 255.0, 0xe2 / 255.0, 1)));
    list->setHeaderBackColor(UIColor::redColor());
    // The same call that did nothing before now reaches the header, since one is installed.
    EXPECT_TRUE(colorsEqual(header->backgroundColor(), UIColor::redColor()));
    list->addHeaderRefreshBlock([] {});
    EXPECT_NE(list->refreshHeader(), header) << "a new header replaces the old one";
}

TEST(BaseMoreViewControllerTest, HeaderBackViewSitsAboveTheContent) {
    auto list = loadedList();
    list->addHeaderBackView();
    auto back = list->tableView()->subviews().front();
    // The view starts at -667 and is 667 high, so its lower edge meets the top of the content at 0
    // and it shows when the list is pulled down. As the first subview it lies behind its siblings.
    EXPECT_EQ(back->frame(), (CGRect{0, -667, 375, 667}));
    EXPECT_EQ(back->autoresizingMask(), UIViewAutoresizingFlexibleWidth);
}

TEST(BaseMoreViewControllerTest, EachFooterRequestMakesANewFooter) {
    auto list = loadedList();
    list->addFooterRefreshBlock([] {});
    auto first = list->moreFooter();
    list->addFooterRefreshBlock([] {});
    // The table list swaps the footer object itself, so a pointer kept from an earlier request no
    // longer names the one in use.
    EXPECT_NE(list->moreFooter(), first);
    int loads = 0;
    list->addFooterRefreshBlock([&] { ++loads; });
    // Starting the footer runs the newest block at once, and the blocks given before it stay out
    // of it.
    list->moreFooter()->beginRefreshing();
    EXPECT_EQ(loads, 1);
    // Ends the loading that beginRefreshing started, so the list may load again.
    list->requestLoad(true);
    EXPECT_FALSE(list->isLoadMore());
}

}  // namespace
