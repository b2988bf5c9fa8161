// The table view: geometry from the delegate, visible rows and cell reuse
// while scrolling, section views, reloads and updates, selection, editing
// and the delegate's order of callbacks.
#include <gtest/gtest.h>

#include <map>

#include "ListTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "uikit/UITouch.h"

namespace {

using Strings = std::vector<std::string>;
using Paths = std::vector<NSIndexPath>;

// Counts how often a cell comes back from the reuse pool. It takes over the base constructors, so
// the table can create it like an ordinary cell once it is registered.
class CountingCell : public UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    int reuses = 0;
    void prepareForReuse() override {
        UITableViewCell::prepareForReuse();
        ++reuses;
    }
};

// Sections of rows; heights per row when given; records what it is told.
class Source : public UITableViewDataSource, public ScrollRecorder<UITableViewDelegate> {
public:
    // One entry per section, holding its row count. A test changes this before it tells the table
    // to insert or delete, so that the counts the table asks for match the update.
    std::vector<NSInteger> rows{100};
    // A row without an entry gets no height from the delegate and falls back to the table's own
    // row height.
    std::map<NSIndexPath, CGFloat> heights;
    std::map<NSInteger, std::string> headerTitles;
    // While empty it equals no path, so nothing is refused.
    std::optional<NSIndexPath> refuseSelect;
    std::vector<std::string> indexTitles;
    bool movable = true;
    std::vector<std::string> log;

    NSInteger numberOfSectionsInTableView(UITableView&) override { return static_cast<NSInteger>(rows.size()); }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger s) override { return rows[s]; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& t, const NSIndexPath& p) override {
        // This form of dequeue needs "row" to be registered, which the fixture does in SetUp; a
        // table built by hand in a test must register it too.
        auto cell = t.dequeueReusableCellWithIdentifier("row", p);
        // The text names the row, so a test can tell whether a reused cell was filled again for
        // its new place.
        cell->textLabel()->setText("row " + std::to_string(p.section()) + "." + std::to_string(p.row()));
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, NSInteger s) override {
        auto it = headerTitles.find(s);
        if (it == headerTitles.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override { return indexTitles; }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
        auto it = heights.find(p);
        if (it == heights.end()) return std::nullopt;
        return it->second;
    }
    void tableViewWillDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath& p) override {
        log.push_back("willDisplay " + p.description());
    }
    void tableViewDidEndDisplayingCell(UITableView&, UITableViewCell&, const NSIndexPath& p) override {
        log.push_back("didEndDisplaying " + p.description());
    }
    // Logged before the answer, so a refused row still leaves a "willSelect" line. Returning no
    // path is what refuses the selection.
    std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
        log.push_back("willSelect " + p.description());
        if (refuseSelect == p) return std::nullopt;
        return p;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
        log.push_back("didSelect " + p.description());
    }
    std::optional<NSIndexPath> tableViewWillDeselectRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
        log.push_back("willDeselect " + p.description());
        return p;
    }
    void tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
        log.push_back("didDeselect " + p.description());
    }
    // Records the request and leaves `rows` as it is, so row counts don't change after a commit.
    // Any style other than Delete is logged as "insert".
    void tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& p) override {
        log.push_back(std::string(style == UITableViewCellEditingStyle::Delete ? "delete " : "insert ") +
                      p.description());
    }
    bool tableViewCanMoveRowAtIndexPath(UITableView&, const NSIndexPath&) override { return movable; }
    void tableViewMoveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) override {
        log.push_back("move " + from.description() + " " + to.description());
    }
    // Hands over the log and leaves it empty, so each call returns just what happened since the
    // one before.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
};

// A 320 by 440 table, which shows exactly ten rows of the default 44 points. One Source serves as
// both data source and delegate, and the fixture owns it for the whole test.
class TableViewTest : public ::testing::Test {
protected:
    Ref<UITableView> table = New<UITableView>(CGRect{0, 0, 320, 440});
    Ref<Source> source = std::make_shared<Source>();
    // Doesn't lay the table out, so a test can still change the source's data first.
    void SetUp() override {
        table->registerClass<CountingCell>("row");
        table->setDataSource(source);
        table->setDelegate(source);
    }
    Paths visible() { return table->indexPathsForVisibleRows(); }
    // Both ends are included: rows(0, 0, 9) gives ten paths. A last row before the first gives an
    // empty list.
    static Paths rows(NSInteger section, NSInteger first, NSInteger last) {
        Paths out;
        for (NSInteger r = first; r <= last; ++r) out.push_back({section, r});
        return out;
    }
    // Lays out at once, so the cells and display callbacks for the new offset can be checked right
    // after the call.
    void scrollTo(CGFloat y) {
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
    }
};

TEST_F(TableViewTest, LaysOutOnlyTheVisibleRowsAtTheDefaultHeight) {
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentSize(), (CGSize{320, 4400}));
    EXPECT_EQ(visible(), rows(0, 0, 9)) << "440 / 44 rows, none beyond";
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->frame(), (CGRect{0, 132, 320, 44}));
    // Row 10 starts at 440, exactly at the bottom edge, and so doesn't count as visible.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 10}), nullptr);
    // The table now shows 22 to 462: the lower half of row 0 and the upper half of row 10, eleven
    // rows in all.
    scrollTo(22);
    EXPECT_EQ(visible(), rows(0, 0, 10)) << "two half rows";
}

TEST_F(TableViewTest, ScrollingReusesCellsAndCallsPrepareForReuse) {
    table->layoutIfNeeded();
    // Steps of 30 don't line up with rows of 44, so cells are exchanged at many different
    // alignments. 3960 is a multiple of 30, so the loop ends exactly at the bottom.
    for (CGFloat y = 0; y <= 4400 - 440; y += 30) scrollTo(y);
    EXPECT_EQ(visible(), rows(0, 90, 99));
    // At most eleven rows are in view at once, so twelve leaves room for one spare cell.
    EXPECT_LE(table->createdCellCount(), 12u) << "about one screen of cells for 100 rows";
    int reuses = 0;
    // The cast holds because CountingCell is the one class registered for "row".
    for (const auto& cell : table->visibleCells()) reuses += std::static_pointer_cast<CountingCell>(cell)->reuses;
    EXPECT_GT(reuses, 0);
    auto cell = table->cellForRowAtIndexPath({0, 95});
    EXPECT_EQ(cell->textLabel()->text(), "row 0.95");
    EXPECT_EQ(table->indexPathForCell(*cell), (NSIndexPath{0, 95}));
    EXPECT_EQ(cell->superview().get(), table.get());
}

TEST_F(TableViewTest, DisplayCallbacksPairUpWhileScrolling) {
    table->layoutIfNeeded();
    // Drops the lines from the first layout, which displays rows 0 to 9.
    source->takeLog();
    scrollTo(44);
    // One row's height of scrolling swaps exactly one row, and the leaving row is reported before
    // the arriving one.
    EXPECT_EQ(source->takeLog(), (Strings{"didEndDisplaying {0, 0}", "willDisplay {0, 10}"}));
}

TEST_F(TableViewTest, HeightsFromTheDelegateGiveExactOffsets) {
    // The rows start at 0, 100, 150 and 160: row 0 is 100 high, row 1 takes the table's 50, row 2
    // is 10. A y of 155 therefore falls in row 2.
    source->heights = {{{0, 0}, 100}, {{0, 2}, 10}};
    table->setRowHeight(50);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (CGRect{0, 100, 320, 50}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}), (CGRect{0, 160, 320, 50}));
    // The two special rows give 110 and the other 98 give 4900, so the height is 5010.
    EXPECT_EQ(table->contentSize().height, 100 + 10 + 98 * 50);
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 155}), (NSIndexPath{0, 2}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 99999}), std::nullopt);
    // Row 100 is one past the last. It has no place, so the result is the zero rectangle and not
    // an error.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 100}), CGRectZero);
}

TEST_F(TableViewTest, AutomaticHeightsUseTheEstimate) {
    // The source gives no height here, so the table's setting decides: 44 without an estimate,
    // then the estimate of 80, which puts row 1 at y 80.
    table->setRowHeight(UITableViewAutomaticDimension);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).size.height, 44);
    table->setEstimatedRowHeight(80);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).origin.y, 80);
}

TEST_F(TableViewTest, SectionHeadersPlainAndGrouped) {
    source->rows = {2, 3};
    source->headerTitles = {{1, "B"}};
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, 0) << "plain: no title, no header";
    // Section 0 has no header and two rows, so it ends at 88; the 22-point header follows, and the
    // rows of section 1 start at 110.
    EXPECT_EQ(table->rectForHeaderInSection(1), (CGRect{0, 88, 320, 22}));
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).origin.y, 110);
    auto header = as<UITableViewHeaderFooterView>(table->headerViewForSection(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textLabel()->text(), "B");

    // In the grouped style section 0 keeps its 18-point header although it has no title, unlike in
    // the plain table above.
    auto grouped = New<UITableView>(CGRect{0, 0, 320, 440}, UITableViewStyle::Grouped);
    grouped->registerClass<CountingCell>("row");
    grouped->setDataSource(source);
    // Each section: 18 header + rows + 18 footer.
    EXPECT_EQ(grouped->rectForSection(1), (CGRect{0, 18 + 88 + 18, 320, 18 + 132 + 18}));
    EXPECT_EQ(grouped->contentSize().height, 36 + 88 + 36 + 132);
}

TEST_F(TableViewTest, TableHeaderAndFooterViewsFrameTheSections) {
    source->rows = {3};
    // The width of 1 is deliberately wrong: the table must stretch both views to its own 320 and
    // keep their heights.
    auto header = New<UIView>(CGRect{0, 0, 1, 60});
    auto footer = New<UIView>(CGRect{0, 0, 1, 30});
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    table->layoutIfNeeded();
    EXPECT_EQ(header->frame(), (CGRect{0, 0, 320, 60}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).origin.y, 60);
    EXPECT_EQ(footer->frame(), (CGRect{0, 60 + 132, 320, 30}));
    // Header 60, three rows 132 and footer 30 add up to 222.
    EXPECT_EQ(table->contentSize().height, 222);
}

TEST_F(TableViewTest, ReloadAsksAgainAndDropsSelection) {
    table->layoutIfNeeded();
    table->selectRowAtIndexPath({0, 1}, false, UITableViewScrollPosition::None);
    source->rows = {3};
    table->reloadData();
    // Read straight after reloadData, with no layoutIfNeeded between: the visible rows must
    // already follow the new count.
    EXPECT_EQ(visible(), rows(0, 0, 2));
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(table->contentSize().height, 132);
}

TEST_F(TableViewTest, InsertDeleteAndMoveKeepTheSelectionOnItsRow) {
    source->rows = {5};
    table->layoutIfNeeded();
    table->selectRowAtIndexPath({0, 2}, false, UITableViewScrollPosition::None);
    // The data changes first and the table is told second; the same order holds for each deletion
    // below.
    source->rows = {6};
    table->insertRowsAtIndexPaths({{0, 0}}, UITableViewRowAnimation::Automatic);
    // Inserting above the selected row shifts its path from 2 to 3, and deleting above it shifts
    // it back to 2.
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 3}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 6);
    source->rows = {5};
    table->deleteRowsAtIndexPaths({{0, 1}}, UITableViewRowAnimation::Fade);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 2}));
    // A move leaves the count alone, so `rows` needs no change. The selection travels with the
    // row.
    table->moveRowAtIndexPath({0, 2}, {0, 4});
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 4}));
    source->rows = {4};
    table->deleteRowsAtIndexPaths({{0, 4}}, UITableViewRowAnimation::None);
    // Deleting the selected row itself clears the selection; it doesn't pass to a neighbour.
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(visible(), rows(0, 0, 3));
    // If the old cells had just been shifted by these four updates, this one would still read "row
    // 0.4". The expected text shows that cells are filled for their present path.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->textLabel()->text(), "row 0.3");
}

TEST_F(TableViewTest, ReloadRowsAsksOnlyForThoseRows) {
    table->layoutIfNeeded();
    auto kept = table->cellForRowAtIndexPath({0, 1});
    auto reloaded = table->cellForRowAtIndexPath({0, 2});
    table->reloadRowsAtIndexPaths({{0, 2}}, UITableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), kept);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), reloaded) << "the same cell comes back from the pool";
    // One reuse means the cell went through prepareForReuse on its way back, so nothing from its
    // earlier use is left on it.
    EXPECT_EQ(std::static_pointer_cast<CountingCell>(reloaded)->reuses, 1);
}

TEST_F(TableViewTest, TapSelectionOrder) {
    table->layoutIfNeeded();
    source->takeLog();
    ASSERT_TRUE(table->simulateTapRow({0, 1}));
    ASSERT_TRUE(table->simulateTapRow({0, 4}));
    // The new row is asked about before the old one is deselected, so a refusal can leave the old
    // selection untouched. The new row's didSelect comes last.
    EXPECT_EQ(source->takeLog(), (Strings{"willSelect {0, 1}", "didSelect {0, 1}", "willSelect {0, 4}",
                                          "willDeselect {0, 1}", "didDeselect {0, 1}", "didSelect {0, 4}"}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 4})->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    source->refuseSelect = NSIndexPath{0, 5};
    table->simulateTapRow({0, 5});
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 4})) << "willSelect said no";
    table->setAllowsSelection(false);
    // With selection off the tap reports failure, unlike a tap the delegate refuses, which the
    // test above leaves unchecked.
    EXPECT_FALSE(table->simulateTapRow({0, 6}));
}

TEST_F(TableViewTest, MultipleSelectionTogglesRows) {
    table->setAllowsMultipleSelection(true);
    // Rows 1 and 2 are added in turn; the third tap hits a selected row and takes it out, which
    // leaves row 2 alone.
    table->simulateTapRow({0, 1});
    table->simulateTapRow({0, 2});
    table->simulateTapRow({0, 1});
    EXPECT_EQ(table->indexPathsForSelectedRows(), (Paths{{0, 2}}));
}

TEST_F(TableViewTest, SelectionSurvivesReuse) {
    table->layoutIfNeeded();
    table->selectRowAtIndexPath({0, 0}, false, UITableViewScrollPosition::None);
    // At 1000 row 0 is far out of view and its cell is free for other rows. The selection
    // therefore has to be kept by path and put on whichever cell shows row 0 again.
    scrollTo(1000);
    scrollTo(0);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 0})->isSelected());
    // A pooled cell must not carry a selected state over to another row.
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
}

TEST_F(TableViewTest, ScrollToRowPositions) {
    // Row 20 spans 880 to 924. Middle puts its centre, 902, at half the height: 902 - 220 = 682.
    // Bottom puts its end at the lower edge: 924 - 440 = 484. Row 99 at the top would need 4356,
    // but the content ends at 3960 + 440.
    struct Case {
        UITableViewScrollPosition position;
        NSInteger row;
        CGFloat offset;
    } cases[] = {
        {UITableViewScrollPosition::Top, 20, 880},
        {UITableViewScrollPosition::Middle, 20, 880 + 22 - 220},
        {UITableViewScrollPosition::Bottom, 20, 880 + 44 - 440},
        {UITableViewScrollPosition::Top, 99, 3960},  // clamped to the end
        {UITableViewScrollPosition::None, 0, 0},
    };
    // The cases run in order on one table. The last one starts from 3960, where row 0 is out of
    // view, so even None has to move and brings it to the top.
    for (const auto& c : cases) {
        table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << "row " << c.row;
    }
    // Asks for animation but checks at once: the visible rows must already be those of the target
    // position.
    table->scrollToRowAtIndexPath({0, 50}, UITableViewScrollPosition::Top, true);
    EXPECT_EQ(visible().front(), (NSIndexPath{0, 50}));

    // With insets (a bar over the bottom, a header over the top) the row
    // lands in the part they leave visible.
    table->setContentInset(UIEdgeInsets{30, 0, 100, 0});
    // The insets leave 440 - 130 = 310 points, starting 30 below the table's top. Middle becomes
    // 902 - 30 - 155 = 717 and Bottom 924 - 340 = 584. For row 99 the bottom inset allows 4060,
    // which is 100 more than the limit without insets.
    const Case inset[] = {
        {UITableViewScrollPosition::Top, 20, 880 - 30},
        {UITableViewScrollPosition::Middle, 20, 880 + 22 - 30 - (440 - 130) / 2},
        {UITableViewScrollPosition::Bottom, 20, 880 + 44 - (440 - 100)},
        {UITableViewScrollPosition::Bottom, 99, 4400 + 100 - 440},  // the last row above the bar
    };
    for (const auto& c : inset) {
        table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << "row " << c.row << " with insets";
    }
    table->setContentOffset({0, 0});
    // At offset 0 row 8 spans 352 to 396, but the bar covers everything from 340 on. None moves
    // just far enough to clear it: 396 - 340 = 56.
    table->scrollToRowAtIndexPath({0, 8}, UITableViewScrollPosition::None, false);
    EXPECT_EQ(table->contentOffset().y, 9 * 44 - (440 - 100 - 30) - 30) << "row 8 moved above the bar";
}

TEST_F(TableViewTest, EditingCommitsAndMovesThroughTheDataSource) {
    // Committing works outside editing mode, whereas a move is turned down until editing is
    // switched on.
    EXPECT_TRUE(table->simulateCommitEditing({0, 3}));
    EXPECT_FALSE(table->simulateMoveRow({0, 1}, {0, 3})) << "not editing";
    table->setEditing(true);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 0})->isEditing());
    EXPECT_TRUE(table->simulateMoveRow({0, 1}, {0, 3}));
    // Now editing is on and the data source is what refuses, so no second "move" line may appear
    // in the log.
    source->movable = false;
    EXPECT_FALSE(table->simulateMoveRow({0, 1}, {0, 3}));
    Strings calls;
    for (const auto& line : source->takeLog()) {
        // "isplay" occurs in both "willDisplay" and "didEndDisplaying", so this drops the display
        // lines and keeps the editing calls.
        if (line.find("isplay") == std::string::npos) calls.push_back(line);
    }
    EXPECT_EQ(calls, (Strings{"delete {0, 3}", "move {0, 1} {0, 3}"}));
}

TEST_F(TableViewTest, TouchOnARowSelectsItUnlessTheFingerDrags) {
    // A plain view stands in as the window. The touches are passed to the cell directly, without a
    // driver or an event.
    auto window = New<UIView>(CGRect{0, 0, 320, 480});
    window->addSubview(table);
    table->layoutIfNeeded();
    auto touch = New<UITouch>();
    // The table sits at the window's origin, so y 100 falls in row 2, which spans 88 to 132. The
    // 230 used later falls in row 5, from 220 to 264.
    touch->setLocationInWindow({100, 100});
    auto cell = table->cellForRowAtIndexPath({0, 2});
    cell->touchesBegan({touch}, nullptr);  // forwarded up to the table
    EXPECT_TRUE(cell->isHighlighted());
    cell->touchesEnded({touch}, nullptr);
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 2}));
    cell = table->cellForRowAtIndexPath({0, 5});
    touch->setLocationInWindow({100, 230});
    cell->touchesBegan({touch}, nullptr);
    // A cancelled touch must not select: the selection stays on row 2 although the finger went
    // down on row 5.
    cell->touchesCancelled({touch}, nullptr);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 2}));
}

TEST_F(TableViewTest, DequeueWithoutRegistration) {
    // For an unregistered identifier the form without a path answers null, and the form with a
    // path throws. Callers of the first must check the result.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("plain"), nullptr);
    EXPECT_THROW(table->dequeueReusableCellWithIdentifier("plain", {0, 0}), std::logic_error);
    EXPECT_FALSE(table->registerClassNamed("NoSuchCell", "x"));
}

TEST_F(TableViewTest, ScrollCallbacksReachTheTableDelegate) {
    table->layoutIfNeeded();
    // A drag of -100 moves the content up, so the offset becomes 100 and row 2, from 88 to 132, is
    // the first in view.
    table->simulateDrag({0, -100});
    // The first scroll callback carries the offset before the drag moved anything.
    EXPECT_EQ(source->take().front(), "willBeginDragging 0,0");
    EXPECT_EQ(visible().front(), (NSIndexPath{0, 2}));
}

TEST(TableViewCellTest, StylesLayOutTheirLabels) {
    auto subtitle = New<UITableViewCell>(UITableViewCellStyle::Subtitle, "s");
    subtitle->setFrame({0, 0, 320, 60});
    subtitle->textLabel()->setText("标题");
    subtitle->detailTextLabel()->setText("说明");
    subtitle->layoutIfNeeded();
    EXPECT_LT(subtitle->textLabel()->frame().maxY(), subtitle->detailTextLabel()->frame().maxY());
    EXPECT_EQ(subtitle->textLabel()->frame().origin.x, 15);

    auto value1 = New<UITableViewCell>(UITableViewCellStyle::Value1, "v");
    value1->setFrame({0, 0, 320, 44});
    value1->textLabel()->setText("左");
    value1->detailTextLabel()->setText("右");
    value1->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    value1->layoutIfNeeded();
    // The accessory takes its width from the content view, and the detail label then ends 15
    // points inside what is left.
    EXPECT_EQ(value1->contentView()->frame().size.width, 320 - UITableViewCell::kAccessoryTypeWidth);
    EXPECT_EQ(value1->detailTextLabel()->frame().maxX(), 320 - UITableViewCell::kAccessoryTypeWidth - 15);

    auto plain = New<UITableViewCell>();
    EXPECT_EQ(plain->detailTextLabel(), nullptr) << "the default style has no detail label";
    auto accessory = New<UIView>(CGRect{0, 0, 20, 20});
    plain->setFrame({0, 0, 320, 44});
    plain->setAccessoryView(accessory);
    plain->layoutIfNeeded();
    // The accessory keeps its size and a 15-point right margin: x is 320 - 20 - 15 = 285, and y is
    // (44 - 20) / 2 = 12. The content view ends where it begins.
    EXPECT_EQ(accessory->frame(), (CGRect{285, 12, 20, 20}));
    EXPECT_EQ(plain->contentView()->frame().size.width, 285);
}

TEST(TableViewCellTest, PrepareForReuseClearsSelection) {
    auto cell = New<UITableViewCell>();
    cell->setSelectedBackgroundView(New<UIView>());
    cell->setSelected(true);
    // The selected background is in the view tree while the cell shows a selection; its superview
    // is how the test sees that.
    EXPECT_TRUE(cell->selectedBackgroundView()->superview());
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->selectedBackgroundView()->superview());
    // With style None the cell may be selected, but the background isn't attached.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setSelected(true);
    EXPECT_FALSE(cell->selectedBackgroundView()->superview()) << "selection style None";
}


TEST_F(TableViewTest, AControlInARowKeepsItsTapAndTheRowIsNotSelected) {
    auto window = New<UIWindow>();
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    auto button = New<UIButton>(CGRect{0, 0, 25, 25});
    int pressed = 0;
    button->addTarget(Weak<NSObject>(), [&](UIControl&, UIEvent*) { ++pressed; }, UIControlEventTouchUpInside);
    cell->setAccessoryView(button);
    // Gives the button its place in the row before the driver taps it.
    window->layoutIfNeeded();
    source->takeLog();
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(pressed, 1);
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix. Other lines, such as display ones, may be present.
    for (const auto& line : source->takeLog()) EXPECT_EQ(line.rfind("didSelect", 0), std::string::npos) << line;
    // The rest of the row still selects it.
    ASSERT_TRUE(driver.tap(cell->textLabel()));
    const auto log = source->takeLog();
    // The same row does get selected when the tap lands on its label, so the earlier silence came
    // from the button.
    EXPECT_NE(std::find(log.begin(), log.end(), "didSelect " + NSIndexPath{0, 1}.description()), log.end());
}

TEST_F(TableViewTest, SectionIndexShowsItsTitlesOnTheRightAndScrollsToTheChosenSection) {
    source->rows = {10, 10, 10, 10};
    table->layoutIfNeeded();
    EXPECT_FALSE(table->sectionIndexView()) << "no titles, no index";

    // The search entry takes position 0 and is read out as "Search". Titles are matched to
    // sections by position, so "B" at position 2 leads to section 2.
    source->indexTitles = {UITableViewIndexSearch, "A", "B", "C"};
    auto window = New<UIWindow>(CGRect{0, 0, 320, 440});
    window->addSubview(table);
    window->makeKeyAndVisible();
    // The new titles are picked up by a reload; changing the source alone tells the table nothing.
    table->reloadData();
    table->layoutIfNeeded();
    auto index = table->sectionIndexView();
    ASSERT_TRUE(index);
    EXPECT_EQ(index->superview(), table);
    EXPECT_EQ(table->subviews().back(), index) << "above the rows";
    // The index is 16 points wide at the right edge: 320 - 16 = 304.
    EXPECT_EQ(index->frame(), (CGRect{304, 0, 16, 440}));
    index->layoutIfNeeded();
    ASSERT_EQ(index->entries().size(), 4u);
    EXPECT_EQ(index->entries()[0]->accessibilityLabel(), "Search");
    EXPECT_EQ(index->entries()[2]->currentTitle(), "B");

    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("B"));
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 880) << "section 2 starts at 2 × 10 × 44";
    table->layoutIfNeeded();
    // The index is a subview of the scrolling table, so its frame has to move with the offset to
    // look fixed on screen.
    EXPECT_DOUBLE_EQ(index->frame().minY(), table->contentOffset().y) << "the index stays in view";

    // Without titles the reload must take the index out of the table as well as forget it; the
    // local reference still lets the test check its superview.
    source->indexTitles.clear();
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_FALSE(table->sectionIndexView());
    EXPECT_EQ(index->superview(), nullptr);
}

}  // namespace
