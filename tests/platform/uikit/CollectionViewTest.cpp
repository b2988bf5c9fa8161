// The collection view and its flow layout: frames of items, headers and
// footers, per-item sizes from the delegate, horizontal pages, reuse while
// scrolling, selection order, updates and dragging items to a new place.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/DraggableCollectionViewDataSource.h"
#include "uikit/DraggableCollectionViewFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UICollectionViewFlowLayout.h"

namespace {

using Strings = std::vector<std::string>;
using Paths = std::vector<NSIndexPath>;

// One object plays both data source and delegate. The int stored for an item is its identity and
// goes into the cell's tag, while the index path is just its present place, so a test can tell
// which item moved where. The delegate calls that matter for order write a line to the log.
class Grid : public DraggableCollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    std::vector<std::vector<int>> items{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    // Holds sizes for the few paths that differ. A path not listed gives nullopt below, and the
    // layout then uses its own item size.
    std::map<NSIndexPath, CGSize> sizes;
    bool headers = false;
    std::vector<std::string> log;

    NSInteger numberOfSectionsInCollectionView(UICollectionView&) override {
        return static_cast<NSInteger>(items.size());
    }
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger s) override {
        return static_cast<NSInteger>(items[s].size());
    }
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& c, const NSIndexPath& p) override {
        auto cell = c.dequeueReusableCellWithReuseIdentifier("cell", p);
        // The tag is set on each dequeue because a reused cell still carries the tag of the item
        // it showed before.
        cell->setTag(items[p.section()][p.item()]);
        return cell;
    }
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& c,
                                                                                  const std::string& kind,
                                                                                  const NSIndexPath& p) override {
        // With headers off the answer is null, so a layout can reserve header space without any
        // header view existing.
        return headers ? c.dequeueReusableSupplementaryViewOfKind(kind, "header", p) : nullptr;
    }
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                     const NSIndexPath& p) override {
        auto it = sizes.find(p);
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
    // Moving: the first item stays, nothing goes before it.
    bool collectionViewCanMoveItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override { return p.item() != 0; }
    bool collectionViewCanMoveItemAtIndexPathToIndexPath(UICollectionView&, const NSIndexPath&,
                                                         const NSIndexPath& to) override {
        // This rule is about the destination, the one above about the item picked up. Both are
        // needed: without this one another item could be dropped in front of the first.
        return to.item() != 0;
    }
    void collectionViewMoveItemAtIndexPath(UICollectionView&, const NSIndexPath& from, const NSIndexPath& to) override {
        log.push_back("move " + from.description() + " " + to.description());
        // The destination index counts places after the item has been taken out, so erase has to
        // come before insert. Moving {0, 2} to {0, 4} in 0 1 2 3 4 5 first leaves 0 1 3 4 5, then
        // puts 2 at index 4, giving 0 1 3 4 2 5.
        auto& list = items[from.section()];
        int value = list[from.item()];
        list.erase(list.begin() + from.item());
        list.insert(list.begin() + to.item(), value);
    }
    bool collectionViewShouldHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override {
        log.push_back("shouldHighlight " + p.description());
        return true;
    }
    void collectionViewDidHighlightItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override {
        log.push_back("didHighlight " + p.description());
    }
    void collectionViewDidUnhighlightItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override {
        log.push_back("didUnhighlight " + p.description());
    }
    bool collectionViewShouldSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override {
        log.push_back("shouldSelect " + p.description());
        return true;
    }
    void collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override {
        log.push_back("didSelect " + p.description());
    }
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& p) override {
        log.push_back("didDeselect " + p.description());
    }
    // Hands over the log and leaves it empty, so each check sees just the calls made since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

// Builds a ready view around one Grid. The layout type is a parameter so that the dragging tests
// can use their own layout with the same set-up. Both reuse identifiers are registered before the
// data source is set, since Grid dequeues by those names as soon as the view asks for cells.
template <class Layout = UICollectionViewFlowLayout>
struct Board {
    Ref<Layout> layout = New<Layout>();
    Ref<UICollectionView> view;
    Ref<Grid> grid = std::make_shared<Grid>();
    explicit Board(CGRect frame = {0, 0, 320, 480}) {
        view = New<UICollectionView>(frame, layout);
        view->registerClass<UICollectionViewCell>("cell");
        view->registerClassForSupplementaryViewOfKind<UICollectionReusableView>(UICollectionElementKindSectionHeader,
                                                                                "header");
        view->setDataSource(grid);
        view->setDelegate(grid);
    }
    // Reads the frame from the layout attributes and not from a cell, so it also works for items
    // that are off screen. The item comes first here, the reverse of an index path, and it must
    // exist because the result is dereferenced.
    CGRect frameOf(NSInteger item, NSInteger section = 0) {
        return view->layoutAttributesForItemAtIndexPath({section, item})->frame();
    }
    std::vector<int> shownOrder() {
        view->layoutIfNeeded();
        std::vector<std::pair<CGFloat, int>> cells;
        // Sorts by line, then from left to right: a cell at x 245, y 10 gets 10245 and one at x
        // 10, y 50 gets 50010. This holds while x stays below 1000, which the 320 point wide board
        // ensures.
        for (const auto& c : view->visibleCells()) cells.push_back({c->frame().minY() * 1000 + c->frame().minX(), int(c->tag())});
        std::sort(cells.begin(), cells.end());
        std::vector<int> out;
        for (auto& [pos, tag] : cells) out.push_back(tag);
        return out;
    }
};

TEST(CollectionFlowLayoutTest, FullLinesSpreadTheLastLineKeepsMinimumSpacing) {
    Board<> s;
    s.layout->setItemSize({65, 30});
    s.layout->setSectionInset({10, 10, 10, 10});
    // 300 points for items: four of 65 (+3 × 10) fit; the spare 10 goes between them.
    EXPECT_EQ(s.frameOf(0), (CGRect{10, 10, 65, 30}));
    // Four items take 260 of the 300 points, so the three gaps share 40 and each is 13.33 wide.
    // The second item starts at 10 + 65 + 13.33.
    EXPECT_NEAR(s.frameOf(1).minX(), 10 + 65 + 10 + 10.0 / 3, 1e-9);
    EXPECT_EQ(s.frameOf(3), (CGRect{245, 10, 65, 30})) << "the last of a full line touches the right inset";
    EXPECT_EQ(s.frameOf(4), (CGRect{10, 50, 65, 30}));
    EXPECT_EQ(s.frameOf(9), (CGRect{10 + 75, 90, 65, 30})) << "last line: minimum spacing from the left";
    // Height is top inset 10, three lines of 30, two line gaps of 10 and bottom inset 10, which
    // makes 130. The gaps are the layout's defaults, as the test sets none.
    EXPECT_EQ(s.view->collectionViewLayout()->collectionViewContentSize(), (CGSize{320, 10 + 30 * 3 + 20 + 10}));
}

// The side insets leave 320 - 15 - 15 = 290 points, and 4 × 65 + 3 × 10 is exactly 290, so the
// fourth item just fits and no spare width is left to spread.
TEST(CollectionFlowLayoutTest, ContentInsetsNarrowTheLines) {
    Board<> s;
    s.view->setContentInset({0, 15, 10, 15});
    s.layout->setItemSize({65, 30});
    s.layout->setHeaderReferenceSize({0, 15});
    s.view->layoutIfNeeded();
    // 290 wide: four items per line again.
    EXPECT_EQ(s.frameOf(3).maxX(), 290);
    EXPECT_EQ(s.frameOf(0).origin.y, 15) << "below the header";
    // Grid has headers switched off here, yet the attributes exist: they come from the layout's
    // reference size, not from a view. The reference width of 0 is ignored, and the header takes
    // the full 290 of the line.
    auto header = s.view->layoutAttributesForSupplementaryElementOfKind(UICollectionElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), (CGRect{0, 0, 290, 15}));
}

TEST(CollectionFlowLayoutTest, DelegateSizesAndLineHeights) {
    Board<> s;
    s.layout->setItemSize({100, 40});
    s.layout->setMinimumInteritemSpacing(5);
    s.grid->sizes = {{{0, 1}, {100, 80}}};
    // 320 wide: three of 100 per line; line height 80, others centred in it.
    EXPECT_EQ(s.frameOf(0), (CGRect{0, 20, 100, 40}));
    // Three items use 300 of 320 points, and the spare 20 split over two gaps gives 10 each, so
    // the second starts at 110. A fourth would need 4 × 100 + 3 × 5 = 415.
    EXPECT_EQ(s.frameOf(1), (CGRect{110, 0, 100, 80}));
    // The next line starts after the tallest item of the first, 80, plus the default line spacing
    // of 10.
    EXPECT_EQ(s.frameOf(3).origin.y, 90);
}

TEST(CollectionFlowLayoutTest, HorizontalPagesOfTheViewSize) {
    Board<> s;
    s.grid->items = {{0, 1, 2, 3}};
    s.layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    s.layout->setItemSize({320, 480});
    // Both spacings must be zero for items to line up with pages. A gap of 10 would put item 2 at
    // 660 while its page starts at 640.
    s.layout->setMinimumLineSpacing(0);
    s.layout->setMinimumInteritemSpacing(0);
    s.view->setPagingEnabled(true);
    EXPECT_EQ(s.frameOf(2), (CGRect{640, 0, 320, 480}));
    s.view->layoutIfNeeded();
    EXPECT_EQ(s.view->contentSize(), (CGSize{1280, 480}));
    // Item 1 begins at x 320, exactly where the visible area ends, and does not count as visible:
    // touching an edge is not enough.
    EXPECT_EQ(s.view->indexPathsForVisibleItems(), (Paths{{0, 0}}));
    s.view->simulatePage(1);
    // The page change runs over time, so the run loop has to be advanced before the new page can
    // be checked. The unanimated scroll below takes effect at once, at 3 × 320 = 960.
    RunLoop::main().advance(1);
    EXPECT_EQ(s.view->indexPathsForVisibleItems(), (Paths{{0, 1}}));
    s.view->scrollToItemAtIndexPath({0, 3}, UICollectionViewScrollPositionLeft, false);
    EXPECT_EQ(s.view->contentOffset().x, 960);
}

TEST(CollectionViewTest, ScrollingShowsOnlyVisibleItemsAndReusesCells) {
    Board<> s;
    s.grid->items = {std::vector<int>(300)};
    for (int i = 0; i < 300; ++i) s.grid->items[0][i] = i;
    s.layout->setItemSize({100, 100});
    s.layout->setMinimumLineSpacing(0);
    s.view->layoutIfNeeded();
    EXPECT_EQ(s.view->visibleCells().size(), 15u) << "3 per line, 480 / 100 → 5 lines";
    // Steps of 37 do not divide the line height of 100, so the offsets keep landing within lines
    // and cells enter and leave at uneven moments. The last offset is 8991, which still lies
    // inside the 10000 points of content.
    for (CGFloat y = 0; y < 9000; y += 37) {
        s.view->setContentOffset({0, y});
        s.view->layoutIfNeeded();
    }
    // An offset within a line can show parts of six lines, or 18 cells. The limit of 21 leaves
    // room for one more line, far below the 300 cells that scrolling without reuse would approach.
    EXPECT_LE(s.view->createdViewCount(), 21u);
    for (const auto& path : s.view->indexPathsForVisibleItems()) {
        auto cell = s.view->cellForItemAtIndexPath(path);
        // Item values equal their indexes here, so a recycled cell that kept its old tag would
        // show up as a mismatch.
        EXPECT_EQ(cell->tag(), path.item());
        EXPECT_TRUE(cell->frame().intersects(s.view->bounds()));
    }
}

TEST(CollectionViewTest, HeadersAreReusableSupplementaryViews) {
    Board<> s;
    s.grid->headers = true;
    s.grid->items = {{0, 1}, {2, 3}};
    s.layout->setHeaderReferenceSize({0, 30});
    s.view->layoutIfNeeded();
    auto second = s.view->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, {1, 0});
    ASSERT_TRUE(second);
    // The first section is its 30 point header plus one line of default 50 point items, so the
    // second header starts at 80.
    EXPECT_EQ(second->frame(), (CGRect{0, 30 + 50, 320, 30}));
    EXPECT_EQ(second->reuseIdentifier(), "header");
}

TEST(CollectionViewTest, TapOrderAndSingleSelection) {
    Board<> s;
    s.view->layoutIfNeeded();
    s.view->simulateTapItem({0, 1});
    s.view->simulateTapItem({0, 2});
    // Highlighting is over before selection is asked about. On the second tap the old item is
    // deselected between shouldSelect and didSelect of the new one, so a refusal could still leave
    // the old selection in place.
    EXPECT_EQ(s.grid->take(),
              (Strings{"shouldHighlight {0, 1}", "didHighlight {0, 1}", "didUnhighlight {0, 1}", "shouldSelect {0, 1}",
                       "didSelect {0, 1}", "shouldHighlight {0, 2}", "didHighlight {0, 2}", "didUnhighlight {0, 2}",
                       "shouldSelect {0, 2}", "didDeselect {0, 1}", "didSelect {0, 2}"}));
    EXPECT_EQ(s.view->indexPathsForSelectedItems(), (Paths{{0, 2}}));
    EXPECT_TRUE(s.view->cellForItemAtIndexPath({0, 2})->isSelected());
}

TEST(CollectionViewTest, InsertAndDeleteRecountAndKeepSelection) {
    Board<> s;
    s.view->layoutIfNeeded();
    s.view->selectItemAtIndexPath({0, 3}, false, UICollectionViewScrollPositionNone);
    // The data changes before the view is told, because the view takes its new count from the data
    // source.
    s.grid->items[0].insert(s.grid->items[0].begin(), 100);
    s.view->insertItemsAtIndexPaths({{0, 0}});
    EXPECT_EQ(s.view->numberOfItemsInSection(0), 11);
    // Selection follows the item, not the index: one insertion in front of it turns {0, 3} into
    // {0, 4}.
    EXPECT_EQ(s.view->indexPathsForSelectedItems(), (Paths{{0, 4}}));
    EXPECT_EQ(s.shownOrder().front(), 100);
    // Index 4 now holds value 3, the selected item, as 100 sits in front. Deleting it drops the
    // selection instead of passing it to the neighbour that slides into its place.
    s.grid->items[0].erase(s.grid->items[0].begin() + 4);
    s.view->deleteItemsAtIndexPaths({{0, 4}});
    EXPECT_TRUE(s.view->indexPathsForSelectedItems().empty());
    EXPECT_EQ(s.shownOrder(), (std::vector<int>{100, 0, 1, 2, 4, 5, 6, 7, 8, 9}));
}

TEST(CollectionViewTest, DraggingMovesItemsWhereTheDataSourceAllows) {
    Board<DraggableCollectionViewFlowLayout> s;
    s.layout->setItemSize({65, 30});
    s.view->setDraggable(true);
    s.view->layoutIfNeeded();
    EXPECT_TRUE(s.view->simulateDragItem({0, 2}, {0, 4}));
    EXPECT_EQ(s.grid->take(), Strings{"move {0, 2} {0, 4}"});
    EXPECT_EQ(s.shownOrder(), (std::vector<int>{0, 1, 3, 4, 2, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(s.view->simulateDragItem({0, 0}, {0, 3})) << "the first item stays";
    // The drop at {0, 0} is refused, so the item's own place remains the target, and the data
    // source still hears a move from {0, 3} to itself, which changes nothing. The log holds this
    // one line, which also shows that the refused drag before it sent no move.
    EXPECT_TRUE(s.view->simulateDragItem({0, 3}, {0, 0}));
    EXPECT_EQ(s.grid->take(), Strings{"move {0, 3} {0, 3}"}) << "nothing may go before the first";
    s.view->setDraggable(false);
    EXPECT_FALSE(s.view->simulateDragItem({0, 2}, {0, 4}));
}

TEST(CollectionViewTest, WhileDraggingOthersMakeRoom) {
    Board<DraggableCollectionViewFlowLayout> s;
    s.layout->setItemSize({65, 30});
    s.view->setDraggable(true);
    // The slots must be read before the drag begins, since the layout reports shifted frames while
    // it runs.
    CGRect slot1 = s.frameOf(1), slot2 = s.frameOf(2), slot3 = s.frameOf(3);
    ASSERT_TRUE(s.layout->beginDraggingItemAtIndexPath({0, 1}));
    s.layout->dragItemToPoint(slot3.center());
    // Index paths keep their meaning until the drop: item 1 is still {0, 1} while it hovers over
    // slot 3, and items 2 and 3 each move back one slot to close the gap it left.
    EXPECT_EQ(s.layout->targetIndexPath(), (NSIndexPath{0, 3}));
    EXPECT_EQ(s.frameOf(2), slot1);
    EXPECT_EQ(s.frameOf(3), slot2);
    EXPECT_EQ(s.frameOf(1).center(), slot3.center()) << "under the finger";
    s.layout->cancelDragging();
    EXPECT_EQ(s.frameOf(2), slot2);
    // The data source hears of a move when an item is dropped, so a cancelled drag leaves no line
    // in the log.
    EXPECT_TRUE(s.grid->take().empty());
}

}  // namespace
