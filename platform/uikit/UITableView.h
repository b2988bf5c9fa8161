#pragma once
// A vertically scrolling list of sections of rows.
//
// Geometry: every height is known exactly. After a reload the table asks the
// data source for the counts and the delegate for every row, header and
// footer height (std::nullopt: rowHeight, sectionHeaderHeight,
// sectionFooterHeight). Estimated heights are used only where a height is
// UITableViewAutomaticDimension (then: the delegate's estimate, else the
// estimated property, else 44). Plain tables give a section header or footer
// its default height only when it has a title or a view; grouped tables give
// every section both.
//
// Content: table header view, then each section (header, rows, footer),
// then the table footer view. layoutSubviews places exactly the rows,
// headers and footers that intersect the bounds: a cell leaving the bounds
// goes to the reuse pool of its identifier (DidEndDisplayingCell), a row
// coming in is asked of the data source (WillDisplayCell). A dequeued cell
// gets prepareForReuse(). Section headers scroll with the content (they do
// not stick to the top).
//
// Reloading, inserting, deleting and moving recompute the geometry and ask
// the data source again for every visible row at the next layout (the
// animation argument is accepted and not animated).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "uikit/NSIndexPath.h"
#include "uikit/NSIndexSet.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"
#include "uikit/UITableViewHeaderFooterView.h"
#include "uikit/UITableViewIndex.h"

class UIColor;

enum class UITableViewStyle { Plain, Grouped };
enum class UITableViewScrollPosition { None, Top, Middle, Bottom };
enum class UITableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class UITableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

inline constexpr CGFloat UITableViewAutomaticDimension = -1;

class UITableView : public UIScrollView {
public:
    using CellFactory = std::function<Ref<UITableViewCell>(const std::string& reuseIdentifier)>;
    using HeaderFooterFactory = std::function<Ref<UITableViewHeaderFooterView>(const std::string& reuseIdentifier)>;

    static constexpr CGFloat kDefaultRowHeight = 44;
    static constexpr CGFloat kPlainSectionHeight = 22;    // header/footer with a title or view
    static constexpr CGFloat kGroupedSectionHeight = 18;  // every header/footer of a grouped table

    explicit UITableView(const CGRect& frame = CGRect(), UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableView() override;

    UITableViewStyle style() const { return style_; }
    Ref<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(Weak<UITableViewDataSource> dataSource);
    Ref<UITableViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll-view delegate.
    void setDelegate(const Weak<UITableViewDelegate>& delegate);

    // --- Sizes ----------------------------------------------------------------
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height);
    CGFloat estimatedSectionHeaderHeight() const { return estimatedHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(CGFloat height);
    CGFloat estimatedSectionFooterHeight() const { return estimatedFooterHeight_; }
    void setEstimatedSectionFooterHeight(CGFloat height);

    // --- Decoration -----------------------------------------------------------
    const Ref<UIView>& tableHeaderView() const { return tableHeaderView_; }
    // Keeps the view's height; its width follows the table's.
    void setTableHeaderView(const Ref<UIView>& view);
    const Ref<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const Ref<UIView>& view);
    const Ref<UIView>& backgroundView() const { return backgroundView_; }
    // Fills the visible area behind everything.
    void setBackgroundView(const Ref<UIView>& view);
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }
    Ref<UIColor> separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Ref<UIColor>& color) { separatorColor_ = color; }
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets) { separatorInset_ = insets; }
    std::vector<std::string> sectionIndexTitles();
    // The index strip along the right edge while the data source gives
    // titles (null otherwise); it stays in view while the table scrolls.
    const Ref<UITableViewIndex>& sectionIndexView() const { return sectionIndexView_; }
    Ref<UIColor> sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(const Ref<UIColor>& color) { sectionIndexColor_ = color; }
    Ref<UIColor> sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(const Ref<UIColor>& color) { sectionIndexBackgroundColor_ = color; }

    // --- Reuse ----------------------------------------------------------------
    // A registered identifier always dequeues a cell (made by the factory
    // when the pool is empty); null factory unregisters.
    void registerClass(CellFactory factory, const std::string& reuseIdentifier);
    template <class Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerClass([](const std::string& id) { return New<Cell>(UITableViewCellStyle::Default, id); },
                      reuseIdentifier);
    }
    // By the class's registered name (ClassRegistry); false when unknown.
    bool registerClassNamed(const std::string& className, const std::string& reuseIdentifier);
    // A pooled cell (prepareForReuse called), else a new registered one, else null.
    Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    // Like the above, sized for the row; an unregistered identifier with an
    // empty pool is a programming error (std::logic_error).
    Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier,
                                                           const NSIndexPath& indexPath);
    void registerHeaderFooterClass(HeaderFooterFactory factory, const std::string& reuseIdentifier);
    template <class View>
    void registerHeaderFooterClass(const std::string& reuseIdentifier) {
        registerHeaderFooterClass([](const std::string& id) { return New<View>(id); }, reuseIdentifier);
    }
    Ref<UITableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(const std::string& reuseIdentifier);

    // --- Data -----------------------------------------------------------------
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    void reloadSections(const NSIndexSet& sections, UITableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    void insertSections(const NSIndexSet& sections, UITableViewRowAnimation animation);
    void deleteSections(const NSIndexSet& sections, UITableViewRowAnimation animation);
    void moveRowAtIndexPath(const NSIndexPath& from, const NSIndexPath& to);
    // Updates between them take effect together at endUpdates (which also
    // re-asks every height).
    void beginUpdates();
    void endUpdates();

    NSInteger numberOfSections();
    NSInteger numberOfRowsInSection(NSInteger section);

    // --- Geometry (content coordinates) ---------------------------------------
    CGRect rectForSection(NSInteger section);
    CGRect rectForHeaderInSection(NSInteger section);
    CGRect rectForFooterInSection(NSInteger section);
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath);
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);
    std::vector<NSIndexPath> indexPathsForRowsInRect(const CGRect& rect);
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell);
    // Visible only (null when the row is off screen); lays out first.
    Ref<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath);
    std::vector<Ref<UITableViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleRows();
    Ref<UIView> headerViewForSection(NSInteger section);
    Ref<UIView> footerViewForSection(NSInteger section);
    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated);
    void scrollToNearestSelectedRowAtScrollPosition(UITableViewScrollPosition position, bool animated);

    // --- Selection ------------------------------------------------------------
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }
    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    std::vector<NSIndexPath> indexPathsForSelectedRows() const;
    // In code: no delegate calls (as the platform).
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated, UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);

    // --- Editing --------------------------------------------------------------
    bool isEditing() const { return editing_; }
    void setEditing(bool editing) { setEditing(editing, false); }
    void setEditing(bool editing, bool animated);

    // --- Driver hooks ---------------------------------------------------------
    // A finger tap on a row: highlight (when allowed), then the delegate's
    // will/did (de)select calls in the platform's order. False when the row
    // does not exist or selection is off.
    bool simulateTapRow(const NSIndexPath& indexPath);
    // Swipe-to-delete and confirm (or the insert button): commits the row's
    // editing style when it can be edited. False otherwise.
    bool simulateCommitEditing(const NSIndexPath& indexPath);
    // A drag of the reorder control while editing; the delegate may retarget.
    // False when the row cannot move.
    bool simulateMoveRow(const NSIndexPath& from, const NSIndexPath& to);
    // A tap on an entry of the section index: scrolls its section to the top.
    bool simulateTapSectionIndex(NSInteger index);

    void layoutSubviews() override;

    // Touches that end on a row without a drag select it.
    void touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

    // How many cells the table has ever made itself (registered classes); for
    // tests and the benchmark of reuse.
    std::size_t createdCellCount() const { return createdCells_; }

protected:
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(CGSize oldSize) override;

private:
    struct Section {
        CGFloat top = 0;
        CGFloat headerHeight = 0;
        CGFloat footerHeight = 0;
        std::vector<CGFloat> rowTops;  // relative to the first row
        std::vector<CGFloat> rowHeights;
        CGFloat rowsHeight = 0;
        CGFloat height() const { return headerHeight + rowsHeight + footerHeight; }
    };
    struct SectionView {
        Ref<UIView> view;
        bool isHeader;
    };

    void invalidateData();
    void setSize(CGFloat& field, CGFloat value);
    void ensureGeometry();
    CGFloat sectionViewHeight(NSInteger section, bool header);
    bool validIndexPath(const NSIndexPath& indexPath);
    void enqueueCell(const NSIndexPath& indexPath, const Ref<UITableViewCell>& cell);
    void dropVisible(const std::function<bool(const NSIndexPath&)>& which);
    Ref<UIView> makeSectionView(NSInteger section, bool header);
    void layoutSectionViews(const CGRect& visible);
    void layoutSectionIndex(const CGRect& visible);
    void placeDecorations();
    void userSelect(const NSIndexPath& indexPath);
    void userDeselect(const NSIndexPath& indexPath);
    void setCellSelected(const NSIndexPath& indexPath, bool selected);
    std::optional<NSIndexPath> rowAtTouch(const std::vector<Ref<UITouch>>& touches) const;
    Ref<UITableViewCell> makeCell(const std::string& reuseIdentifier);

    UITableViewStyle style_;
    Weak<UITableViewDataSource> dataSource_;
    Weak<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = kDefaultRowHeight;
    CGFloat sectionHeaderHeight_;
    CGFloat sectionFooterHeight_;
    CGFloat estimatedRowHeight_ = 0;
    CGFloat estimatedHeaderHeight_ = 0;
    CGFloat estimatedFooterHeight_ = 0;
    Ref<UIView> tableHeaderView_;
    Ref<UIView> tableFooterView_;
    Ref<UIView> backgroundView_;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::SingleLine;
    Ref<UIColor> separatorColor_;
    UIEdgeInsets separatorInset_{0, UITableViewCell::kMargin, 0, 0};
    Ref<UIColor> sectionIndexColor_;
    Ref<UITableViewIndex> sectionIndexView_;
    Ref<UIColor> sectionIndexBackgroundColor_;

    bool geometryValid_ = false;
    std::vector<Section> sections_;
    CGFloat sectionsTop_ = 0;

    std::map<NSIndexPath, Ref<UITableViewCell>> visibleCells_;
    std::map<std::pair<NSInteger, bool>, Ref<UIView>> visibleSectionViews_;  // (section, isHeader)
    std::unordered_map<std::string, std::vector<Ref<UITableViewCell>>> cellPool_;
    std::unordered_map<std::string, CellFactory> cellFactories_;
    std::unordered_map<std::string, std::vector<Ref<UITableViewHeaderFooterView>>> headerFooterPool_;
    std::unordered_map<std::string, HeaderFooterFactory> headerFooterFactories_;
    std::size_t createdCells_ = 0;
    int updateDepth_ = 0;

    std::set<NSIndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;
    std::optional<NSIndexPath> touchedRow_;
};
