/*
 * Shows the rows of a data source while keeping cells only for those in view. ensureGeometry asks
 * the data source and delegate for counts and heights and stores them in sections_, from which
 * rects and row searches are computed. layoutSubviews compares the rows inside the bounds with
 * visibleCells_, pools the cells that left and asks for the missing ones. Changes of data or size
 * mark the geometry stale and request a layout, so several in a row can share one rebuild.
 * Selection lives in selected_ by index path, not in the cells, and must be shifted whenever rows
 * or sections move.
 */
#include "uikit/UITableView.h"

#include <stdexcept>

#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITouch.h"

namespace {
// Pool key that keeps the title views of makeSectionView apart from those the app registers under
// its own identifiers.
constexpr char kTitleViewIdentifier[] = "UITableView.sectionTitle";
}  // namespace

UITableView::UITableView(const CGRect& frame, UITableViewStyle style)
    : UIScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == UITableViewStyle::Grouped ? kGroupedSectionHeight : kPlainSectionHeight),
      sectionFooterHeight_(style == UITableViewStyle::Grouped ? kGroupedSectionHeight : kPlainSectionHeight) {}

UITableView::~UITableView() = default;

void UITableView::setDataSource(Weak<UITableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    invalidateData();
}

void UITableView::setDelegate(const Weak<UITableViewDelegate>& delegate) {
    delegate_ = delegate;
    // The scroll view base keeps its own weak reference, so scroll callbacks reach the same
    // object; a delegate that is already gone gives an empty one.
    UIScrollView::setDelegate(Weak<UIScrollViewDelegate>(delegate.lock()));
    invalidateData();
}

// --- Sizes ---------------------------------------------------------------------

void UITableView::setRowHeight(CGFloat height) { setSize(rowHeight_, height); }
void UITableView::setSectionHeaderHeight(CGFloat height) { setSize(sectionHeaderHeight_, height); }
void UITableView::setSectionFooterHeight(CGFloat height) { setSize(sectionFooterHeight_, height); }
void UITableView::setEstimatedRowHeight(CGFloat height) { setSize(estimatedRowHeight_, height); }
void UITableView::setEstimatedSectionHeaderHeight(CGFloat height) { setSize(estimatedHeaderHeight_, height); }
void UITableView::setEstimatedSectionFooterHeight(CGFloat height) { setSize(estimatedFooterHeight_, height); }

// Stores a height for the setters above. A new height can move the rows, so the geometry becomes
// stale, even when the value is unchanged.
void UITableView::setSize(CGFloat& field, CGFloat value) {
    field = value;
    invalidateData();
}

// --- Decoration ----------------------------------------------------------------

void UITableView::setTableHeaderView(const Ref<UIView>& view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view) addSubview(view);
    // Its height is part of the content: ensureGeometry starts the first section below it. A later
    // change of the view's own height is not seen until the geometry is computed again.
    invalidateData();
}

void UITableView::setTableFooterView(const Ref<UIView>& view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = view;
    if (view) addSubview(view);
    invalidateData();
}

void UITableView::setBackgroundView(const Ref<UIView>& view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

std::vector<std::string> UITableView::sectionIndexTitles() {
    auto ds = dataSource();
    return ds ? ds->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
}

// --- Reuse ---------------------------------------------------------------------

void UITableView::registerClass(CellFactory factory, const std::string& reuseIdentifier) {
    // An empty factory removes the registration; cells already pooled under the identifier can
    // still be dequeued.
    if (factory) cellFactories_[reuseIdentifier] = std::move(factory);
    else cellFactories_.erase(reuseIdentifier);
}

bool UITableView::registerClassNamed(const std::string& className, const std::string& reuseIdentifier) {
    if (!ClassRegistry::hasClass(className)) return false;
    registerClass(
        [className](const std::string& id) {
            auto cell = ClassRegistry::createAs<UITableViewCell>(className);
            // The identifier is what lets enqueueCell pool the cell later; a cell without one is
            // dropped.
            if (cell) cell->setReuseIdentifier(id);
            return cell;
        },
        reuseIdentifier);
    return true;
}

Ref<UITableViewCell> UITableView::makeCell(const std::string& reuseIdentifier) {
    auto factory = cellFactories_.find(reuseIdentifier);
    if (factory == cellFactories_.end()) return nullptr;
    auto cell = factory->second(reuseIdentifier);
    if (cell) ++createdCells_;
    return cell;
}

Ref<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier) {
    auto pool = cellPool_.find(reuseIdentifier);
    if (pool != cellPool_.end() && !pool->second.empty()) {
        // The cell pooled last is taken first. Only a pooled cell gets prepareForReuse here; with
        // an empty pool the registered factory makes a new one, and null comes back if there is
        // none.
        auto cell = pool->second.back();
        pool->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    return makeCell(reuseIdentifier);
}

Ref<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier,
                                                                    const NSIndexPath& indexPath) {
    auto cell = dequeueReusableCellWithIdentifier(reuseIdentifier);
    // Unlike the form without an index path, which returns null, this one demands a registration
    // or a pooled cell.
    if (!cell) throw std::logic_error("no cell class registered for reuse identifier " + reuseIdentifier);
    CGRect rect = rectForRowAtIndexPath(indexPath);
    // Only the size matters here; layoutSubviews sets the position. An index path that does not
    // exist gives a cell of size zero.
    cell->setFrame({0, 0, rect.size.width, rect.size.height});
    return cell;
}

void UITableView::registerHeaderFooterClass(HeaderFooterFactory factory, const std::string& reuseIdentifier) {
    if (factory) headerFooterFactories_[reuseIdentifier] = std::move(factory);
    else headerFooterFactories_.erase(reuseIdentifier);
}

Ref<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterViewWithIdentifier(
    const std::string& reuseIdentifier) {
    auto pool = headerFooterPool_.find(reuseIdentifier);
    if (pool != headerFooterPool_.end() && !pool->second.empty()) {
        auto view = pool->second.back();
        pool->second.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto factory = headerFooterFactories_.find(reuseIdentifier);
    return factory == headerFooterFactories_.end() ? nullptr : factory->second(reuseIdentifier);
}

void UITableView::enqueueCell(const NSIndexPath& indexPath, const Ref<UITableViewCell>& cell) {
    // Out of the view tree first, then reported, then pooled, so the delegate sees the cell before
    // another row can take it. A cell without an identifier is not kept.
    cell->removeFromSuperview();
    if (auto d = delegate()) d->tableViewDidEndDisplayingCell(*this, *cell, indexPath);
    if (!cell->reuseIdentifier().empty()) cellPool_[cell->reuseIdentifier()].push_back(cell);
}

// Removes the shown cells and section views that the predicate names and pools those that can be
// reused. Section views are offered as row -1, so a predicate that tests for row >= 0 spares
// headers and footers, and one that tests only the section takes them along.
void UITableView::dropVisible(const std::function<bool(const NSIndexPath&)>& which) {
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (which(it->first)) {
            // Copied before the erase, which destroys the map's own entry; the delegate called
            // from enqueueCell then no longer finds the cell among the visible ones.
            auto [path, cell] = *it;
            it = visibleCells_.erase(it);
            enqueueCell(path, cell);
        } else {
            ++it;
        }
    }
    for (auto it = visibleSectionViews_.begin(); it != visibleSectionViews_.end();) {
        if (which({it->first.first, -1})) {
            auto view = it->second;
            it = visibleSectionViews_.erase(it);
            view->removeFromSuperview();
            auto reusable = as<UITableViewHeaderFooterView>(view);
            if (reusable && !reusable->reuseIdentifier().empty())
                headerFooterPool_[reusable->reuseIdentifier()].push_back(reusable);
        } else {
            ++it;
        }
    }
}

// --- Data ----------------------------------------------------------------------

void UITableView::invalidateData() {
    // Cells on screen stay as they are: the next layout moves those still in view without asking
    // for them again. Callers that need fresh content call dropVisible as well.
    geometryValid_ = false;
    setNeedsLayout();
}

void UITableView::reloadData() {
    dropVisible([](const NSIndexPath&) { return true; });
    // The delegate is not told that these rows are deselected.
    selected_.clear();
    invalidateData();
}

void UITableView::reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation) {
    std::set<NSIndexPath> rows(indexPaths.begin(), indexPaths.end());
    // Leaves the selection and the section views alone. The next layout asks the data source for
    // the dropped rows that are still in view.
    dropVisible([&](const NSIndexPath& p) { return p.row() >= 0 && rows.count(p); });
    invalidateData();
}

void UITableView::reloadSections(const NSIndexSet& sections, UITableViewRowAnimation) {
    dropVisible([&](const NSIndexPath& p) { return sections.containsIndex(p.section()); });
    invalidateData();
}

void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation) {
    std::vector<NSIndexPath> sorted(indexPaths);
    // Paths name positions after the insertion, so they are applied from the lowest up. With row 2
    // selected and inserts at 0, 1 and 3, the selection goes to 3, 4 and 5; from the highest down
    // it would end at 4.
    std::sort(sorted.begin(), sorted.end());
    for (const auto& p : sorted) shiftIndexPathRows(selected_, p.section(), p.row(), 1);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation) {
    std::vector<NSIndexPath> sorted(indexPaths);
    // Paths name positions before the deletion, so the highest goes first. With row 4 selected and
    // rows 1 and 3 deleted, the selection goes to 3 and then 2.
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& p : sorted) shiftIndexPathRows(selected_, p.section(), p.row(), -1);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UITableView::insertSections(const NSIndexSet& sections, UITableViewRowAnimation) {
    for (NSInteger s : sections) shiftIndexPathSections(selected_, s, 1);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UITableView::deleteSections(const NSIndexSet& sections, UITableViewRowAnimation) {
    // Backwards, for the same reason as in deleteRowsAtIndexPaths; an empty set ends the loop at
    // once.
    for (auto it = sections.end(); it != sections.begin();) shiftIndexPathSections(selected_, *--it, -1);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UITableView::moveRowAtIndexPath(const NSIndexPath& from, const NSIndexPath& to) {
    // Noted before the shifts change the set. The target counts rows with the moved one already
    // taken out: moving row 1 to 4 takes a selected row 3 to 2, where it stays.
    bool wasSelected = selected_.count(from) != 0;
    shiftIndexPathRows(selected_, from.section(), from.row(), -1);
    shiftIndexPathRows(selected_, to.section(), to.row(), 1);
    if (wasSelected) selected_.insert(to);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UITableView::beginUpdates() { ++updateDepth_; }

void UITableView::endUpdates() {
    if (updateDepth_ > 0) --updateDepth_;
    invalidateData();
}

NSInteger UITableView::numberOfSections() {
    ensureGeometry();
    return static_cast<NSInteger>(sections_.size());
}

NSInteger UITableView::numberOfRowsInSection(NSInteger section) {
    ensureGeometry();
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<NSInteger>(sections_[section].rowHeights.size());
}

// --- Geometry ------------------------------------------------------------------

CGFloat UITableView::sectionViewHeight(NSInteger section, bool header) {
    // The delegate's height comes first. Without one a grouped section uses the table's height,
    // while a plain one does so only if the data source gives a title and is 0 otherwise;
    // layoutSectionViews asks for no view at height 0.
    auto d = delegate();
    std::optional<CGFloat> h = !d ? std::nullopt
                               : header ? d->tableViewHeightForHeaderInSection(*this, section)
                                        : d->tableViewHeightForFooterInSection(*this, section);
    if (!h) {
        if (style_ == UITableViewStyle::Grouped) {
            h = header ? sectionHeaderHeight_ : sectionFooterHeight_;
        } else {
            auto ds = dataSource();
            auto title = !ds ? std::nullopt
                         : header ? ds->tableViewTitleForHeaderInSection(*this, section)
                                  : ds->tableViewTitleForFooterInSection(*this, section);
            h = title ? (header ? sectionHeaderHeight_ : sectionFooterHeight_) : 0;
        }
    }
    // An automatic height is settled by estimates, not by measuring: the delegate's, then the
    // property if positive, then kPlainSectionHeight.
    if (*h == UITableViewAutomaticDimension) {
        auto e = !d ? std::nullopt
                 : header ? d->tableViewEstimatedHeightForHeaderInSection(*this, section)
                          : d->tableViewEstimatedHeightForFooterInSection(*this, section);
        CGFloat property = header ? estimatedHeaderHeight_ : estimatedFooterHeight_;
        h = e ? *e : property > 0 ? property : kPlainSectionHeight;
    }
    return std::max<CGFloat>(0, *h);
}

void UITableView::ensureGeometry() {
    if (geometryValid_) return;
    // Set before the callbacks: one that asks the table for a count or rect would otherwise start
    // the computation again without end. It sees the sections filled in so far.
    geometryValid_ = true;
    auto ds = dataSource();
    auto d = delegate();
    NSInteger count = ds ? std::max<NSInteger>(0, ds->numberOfSectionsInTableView(*this)) : 0;
    sections_.assign(static_cast<std::size_t>(count), {});
    sectionsTop_ = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    CGFloat top = sectionsTop_;
    for (NSInteger s = 0; s < count; ++s) {
        Section& sec = sections_[s];
        // Section tops are positions in the content, while row tops count from the end of the
        // section's header. With a table header of 50, a section header of 28 and rows of 44, the
        // section top is 50, the row tops are 0 and 44, and the second row lies at 122.
        sec.top = top;
        sec.headerHeight = sectionViewHeight(s, true);
        NSInteger rows = std::max<NSInteger>(0, ds->tableViewNumberOfRowsInSection(*this, s));
        sec.rowTops.resize(rows);
        sec.rowHeights.resize(rows);
        CGFloat y = 0;
        for (NSInteger r = 0; r < rows; ++r) {
            NSIndexPath path{s, r};
            std::optional<CGFloat> h = d ? d->tableViewHeightForRowAtIndexPath(*this, path) : std::nullopt;
            CGFloat height = h ? *h : rowHeight_;
            if (height == UITableViewAutomaticDimension) {
                auto e = d ? d->tableViewEstimatedHeightForRowAtIndexPath(*this, path) : std::nullopt;
                height = e ? *e : estimatedRowHeight_ > 0 ? estimatedRowHeight_ : kDefaultRowHeight;
            }
            sec.rowTops[r] = y;
            // Never negative, so row tops never decrease, as the binary search in
            // indexPathsForRowsInRect requires.
            sec.rowHeights[r] = std::max<CGFloat>(0, height);
            y += sec.rowHeights[r];
        }
        sec.rowsHeight = y;
        sec.footerHeight = sectionViewHeight(s, false);
        top += sec.height();
    }
    CGFloat footer = tableFooterView_ ? tableFooterView_->frame().size.height : 0;
    setContentSize({bounds().size.width, top + footer});
}

bool UITableView::validIndexPath(const NSIndexPath& p) {
    ensureGeometry();
    return p.section() >= 0 && p.section() < static_cast<NSInteger>(sections_.size()) && p.row() >= 0 &&
           p.row() < static_cast<NSInteger>(sections_[p.section()].rowHeights.size());
}

CGRect UITableView::rectForSection(NSInteger section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<NSInteger>(sections_.size())) return CGRectZero;
    const Section& s = sections_[section];
    return {0, s.top, bounds().size.width, s.height()};
}

CGRect UITableView::rectForHeaderInSection(NSInteger section) {
    CGRect r = rectForSection(section);
    // CGRectZero means there is no such section, and returning here keeps the index below in
    // range. A section of height 0 further down is empty but not CGRectZero.
    if (r.isEmpty() && r == CGRectZero) return r;
    return {0, r.origin.y, r.size.width, sections_[section].headerHeight};
}

CGRect UITableView::rectForFooterInSection(NSInteger section) {
    CGRect r = rectForSection(section);
    if (r.isEmpty() && r == CGRectZero) return r;
    CGFloat h = sections_[section].footerHeight;
    return {0, r.maxY() - h, r.size.width, h};
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& p) {
    if (!validIndexPath(p)) return CGRectZero;
    const Section& s = sections_[p.section()];
    return {0, s.top + s.headerHeight + s.rowTops[p.row()], bounds().size.width, s.rowHeights[p.row()]};
}

std::vector<NSIndexPath> UITableView::indexPathsForRowsInRect(const CGRect& rect) {
    ensureGeometry();
    std::vector<NSIndexPath> out;
    CGFloat minY = rect.minY(), maxY = rect.maxY();
    // Finds the first section whose bottom lies below minY; one that ends exactly at minY is
    // passed over.
    auto first = std::upper_bound(sections_.begin(), sections_.end(), minY,
                                  [](CGFloat y, const Section& s) { return y < s.top + s.height(); });
    for (auto it = first; it != sections_.end() && it->top < maxY; ++it) {
        CGFloat rowsTop = it->top + it->headerHeight;
        // The first row whose bottom is below minY.
        auto r = std::upper_bound(it->rowTops.begin(), it->rowTops.end(), minY - rowsTop);
        // The search gave the first row that starts below minY, so the one before it may still
        // reach into the rect. With rows of 44 and minY 100 below the rows' top, that is the row
        // at 132, so the loop starts at index 2, at 88.
        std::size_t row = r == it->rowTops.begin() ? 0 : static_cast<std::size_t>(r - it->rowTops.begin()) - 1;
        NSInteger section = it - sections_.begin();
        for (; row < it->rowTops.size() && rowsTop + it->rowTops[row] < maxY; ++row) {
            CGFloat top = rowsTop + it->rowTops[row], height = it->rowHeights[row];
            // Rows of height 0 and rows that only touch the upper edge are left out.
            if (height > 0 && top + height > minY) out.push_back({section, static_cast<NSInteger>(row)});
        }
    }
    return out;
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) {
    auto rows = indexPathsForRowsInRect({point.x, point.y, 1, 1});
    // The row search looks at y only, so x is checked here.
    if (rows.empty() || point.x < 0 || point.x >= bounds().size.width) return std::nullopt;
    return rows.front();
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) {
    for (const auto& [path, visible] : visibleCells_) {
        if (visible.get() == &cell) return path;
    }
    return std::nullopt;
}

Ref<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) {
    // Brings pending changes in first. A row out of view has no cell and gives null.
    layoutIfNeeded();
    auto it = visibleCells_.find(indexPath);
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::vector<Ref<UITableViewCell>> UITableView::visibleCells() {
    layoutIfNeeded();
    std::vector<Ref<UITableViewCell>> out;
    for (const auto& [path, cell] : visibleCells_) out.push_back(cell);
    return out;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<NSIndexPath> out;
    for (const auto& [path, cell] : visibleCells_) out.push_back(path);
    return out;
}

Ref<UIView> UITableView::headerViewForSection(NSInteger section) {
    layoutIfNeeded();
    auto it = visibleSectionViews_.find({section, true});
    return it == visibleSectionViews_.end() ? nullptr : it->second;
}

Ref<UIView> UITableView::footerViewForSection(NSInteger section) {
    layoutIfNeeded();
    auto it = visibleSectionViews_.find({section, false});
    return it == visibleSectionViews_.end() ? nullptr : it->second;
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position,
                                         bool animated) {
    if (!validIndexPath(indexPath)) return;
    CGRect rect = rectForRowAtIndexPath(indexPath);
    // The positions are those of the part the insets leave visible (a bar or
    // keyboard over the list's bottom sets the bottom inset).
    const UIEdgeInsets insets = contentInset();
    const CGFloat top = insets.top;
    const CGFloat height = bounds().size.height - insets.top - insets.bottom;
    CGFloat y = contentOffset().y;
    switch (position) {
    case UITableViewScrollPosition::None:
        // Scrolls as little as needed. With bounds 568 high and insets of 64 and 49, 455 remain:
        // at offset 0 a row from 600 to 644 ends below 519, so y becomes 644 - 455 - 64 = 125.
        if (rect.minY() < y + top) y = rect.minY() - top;
        else if (rect.maxY() > y + top + height) y = rect.maxY() - height - top;
        break;
    case UITableViewScrollPosition::Top: y = rect.minY() - top; break;
    case UITableViewScrollPosition::Middle: y = rect.midY() - height / 2 - top; break;
    case UITableViewScrollPosition::Bottom: y = rect.maxY() - height - top; break;
    }
    // A row near an end of the content may not reach the wanted position.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void UITableView::scrollToNearestSelectedRowAtScrollPosition(UITableViewScrollPosition position, bool animated) {
    if (!selected_.empty()) scrollToRowAtIndexPath(*selected_.begin(), position, animated);
}

// --- Layout --------------------------------------------------------------------

void UITableView::contentOffsetDidChange() { setNeedsLayout(); }

// Heights may depend on the width, and the content size does; scrolling alone needs only a layout.
void UITableView::boundsSizeDidChange(CGSize /*oldSize*/) { invalidateData(); }

void UITableView::placeDecorations() {
    CGFloat width = bounds().size.width;
    if (backgroundView_) {
        // The bounds move with the content offset, so the background stays still while the rows
        // scroll.
        backgroundView_->setFrame(bounds());
        sendSubviewToBack(backgroundView_);
    }
    if (tableHeaderView_) tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().size.height});
    if (tableFooterView_) {
        CGFloat end = sections_.empty() ? sectionsTop_ : sections_.back().top + sections_.back().height();
        tableFooterView_->setFrame({0, end, width, tableFooterView_->frame().size.height});
    }
}

// Brings the views in line with the visible part of the content. Geometry comes first because the
// steps after it read sections_; rows are then dropped, added or moved, followed by the section
// views and the index.
void UITableView::layoutSubviews() {
    ensureGeometry();
    placeDecorations();
    CGRect visible = bounds();
    auto rows = indexPathsForRowsInRect(visible);
    std::set<NSIndexPath> wanted(rows.begin(), rows.end());
    // Dropped before new cells are asked for, so the data source can dequeue them in this same
    // pass. Section views are spared here; layoutSectionViews sorts them out.
    dropVisible([&](const NSIndexPath& p) { return p.row() >= 0 && !wanted.count(p); });

    auto ds = dataSource();
    for (const auto& path : rows) {
        CGRect rect = rectForRowAtIndexPath(path);
        auto found = visibleCells_.find(path);
        if (found != visibleCells_.end()) {
            found->second->setFrame(rect);
            continue;
        }
        auto cell = ds ? ds->tableViewCellForRowAtIndexPath(*this, path) : nullptr;
        if (!cell) {
            Log::error("UITableView", "the data source gave no cell for row " + path.description());
            // A blank cell takes the row, so the layout goes on and the row is not asked for again
            // while it stays in view.
            cell = New<UITableViewCell>();
        }
        cell->setFrame(rect);
        // A reused cell may carry the state of another row, so selection and editing are set from
        // the table's own.
        cell->setSelected(selected_.count(path) != 0, false);
        if (cell->isEditing() != editing_) cell->setEditing(editing_, false);
        addSubview(cell);
        visibleCells_[path] = cell;
        // Told when the cell is in visibleCells_, so indexPathForCell already works in the
        // callback.
        if (auto d = delegate()) d->tableViewWillDisplayCell(*this, *cell, path);
    }
    layoutSectionViews(visible);
    layoutSectionIndex(visible);
}

void UITableView::layoutSectionIndex(const CGRect& visible) {
    auto titles = sectionIndexTitles();
    if (titles.empty()) {
        if (sectionIndexView_) sectionIndexView_->removeFromSuperview();
        sectionIndexView_ = nullptr;
        return;
    }
    if (!sectionIndexView_) {
        sectionIndexView_ = New<UITableViewIndex>();
        // The table owns the index view, so a strong capture would make a cycle.
        Weak<UITableView> weak = weakSelf<UITableView>();
        sectionIndexView_->setChoose([weak](NSInteger index) {
            if (auto self = weak.lock()) self->simulateTapSectionIndex(index);
        });
    }
    sectionIndexView_->setTitles(titles, sectionIndexColor_ ? sectionIndexColor_ : UIColor::systemBlueColor());
    sectionIndexView_->setBackgroundColor(sectionIndexBackgroundColor_ ? sectionIndexBackgroundColor_
                                                                       : UIColor::clearColor());
    // Placed at the visible origin and set again at each layout, so the index stays at the right
    // edge while the table scrolls.
    sectionIndexView_->setFrame(CGRect{visible.maxX() - UITableViewIndex::kIndexWidth, visible.minY(),
                                       UITableViewIndex::kIndexWidth, visible.height()});
    // Above the rows and section views.
    addSubview(sectionIndexView_);
}

Ref<UIView> UITableView::makeSectionView(NSInteger section, bool header) {
    // The delegate's view wins over the data source's title, and null means the section shows
    // nothing there.
    auto d = delegate();
    Ref<UIView> view = !d ? nullptr
                       : header ? d->tableViewViewForHeaderInSection(*this, section)
                                : d->tableViewViewForFooterInSection(*this, section);
    if (view) return view;
    auto ds = dataSource();
    auto title = !ds ? std::nullopt
                 : header ? ds->tableViewTitleForHeaderInSection(*this, section)
                          : ds->tableViewTitleForFooterInSection(*this, section);
    if (!title) return nullptr;
    auto titled = dequeueReusableHeaderFooterViewWithIdentifier(kTitleViewIdentifier);
    if (!titled) titled = New<UITableViewHeaderFooterView>(kTitleViewIdentifier);
    titled->textLabel()->setText(*title);
    return titled;
}

void UITableView::layoutSectionViews(const CGRect& visible) {
    std::set<std::pair<NSInteger, bool>> wanted;
    for (NSInteger s = 0; s < static_cast<NSInteger>(sections_.size()); ++s) {
        // Section tops never decrease, so no later section can be in view.
        if (sections_[s].top >= visible.maxY()) break;
        for (bool header : {true, false}) {
            CGRect rect = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
            if (rect.size.height <= 0 || !rect.intersects(visible)) continue;
            std::pair<NSInteger, bool> key{s, header};
            auto found = visibleSectionViews_.find(key);
            if (found != visibleSectionViews_.end()) {
                found->second->setFrame(rect);
                wanted.insert(key);
                continue;
            }
            auto view = makeSectionView(s, header);
            if (!view) continue;
            view->setFrame(rect);
            addSubview(view);
            visibleSectionViews_[key] = view;
            wanted.insert(key);
            if (auto d = delegate()) {
                if (header) d->tableViewWillDisplayHeaderView(*this, *view, s);
                else d->tableViewWillDisplayFooterView(*this, *view, s);
            }
        }
    }
    // Views that left are pooled only now, after the new ones were made, so they serve a later
    // pass.
    for (auto it = visibleSectionViews_.begin(); it != visibleSectionViews_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        auto view = it->second;
        it = visibleSectionViews_.erase(it);
        view->removeFromSuperview();
        auto reusable = as<UITableViewHeaderFooterView>(view);
        if (reusable && !reusable->reuseIdentifier().empty())
            headerFooterPool_[reusable->reuseIdentifier()].push_back(reusable);
    }
}

// --- Selection -----------------------------------------------------------------

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

std::vector<NSIndexPath> UITableView::indexPathsForSelectedRows() const {
    return {selected_.begin(), selected_.end()};
}

void UITableView::setCellSelected(const NSIndexPath& indexPath, bool on) {
    // Tells no delegate. The set is updated even for a row out of view; its cell gets the state
    // when layoutSubviews brings it in.
    if (on) selected_.insert(indexPath);
    else selected_.erase(indexPath);
    auto cell = visibleCells_.find(indexPath);
    if (cell != visibleCells_.end()) cell->second->setSelected(on, false);
}

void UITableView::selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated,
                                       UITableViewScrollPosition position) {
    if (!validIndexPath(indexPath)) return;
    if (!allowsMultipleSelection_) {
        // A copy, because setCellSelected erases from selected_ during the loop.
        for (auto old : std::set<NSIndexPath>(selected_)) {
            if (old != indexPath) setCellSelected(old, false);
        }
    }
    setCellSelected(indexPath, true);
    // None means no scrolling here, while scrollToRowAtIndexPath takes it as the least scrolling
    // needed.
    if (position != UITableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool /*animated*/) {
    setCellSelected(indexPath, false);
}

void UITableView::userDeselect(const NSIndexPath& indexPath) {
    auto d = delegate();
    auto target = d ? d->tableViewWillDeselectRowAtIndexPath(*this, indexPath) : indexPath;
    if (!target) return;
    setCellSelected(*target, false);
    // Read again, since the callbacks before may have replaced or released the delegate.
    if ((d = delegate())) d->tableViewDidDeselectRowAtIndexPath(*this, *target);
}

void UITableView::userSelect(const NSIndexPath& indexPath) {
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        userDeselect(indexPath);
        return;
    }
    auto d = delegate();
    auto target = d ? d->tableViewWillSelectRowAtIndexPath(*this, indexPath) : indexPath;
    // Checked after the answer, because the delegate may name a row that does not exist.
    if (!target || !validIndexPath(*target)) return;
    if (!allowsMultipleSelection_) {
        for (auto old : std::set<NSIndexPath>(selected_)) {
            // The target is skipped, so a second tap on the selected row reports its selection
            // again without a deselection.
            if (old != *target) userDeselect(old);
        }
    }
    setCellSelected(*target, true);
    if ((d = delegate())) d->tableViewDidSelectRowAtIndexPath(*this, *target);
}

bool UITableView::simulateTapRow(const NSIndexPath& indexPath) {
    if (!validIndexPath(indexPath) || !allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_)) return false;
    auto d = delegate();
    if (!d || d->tableViewShouldHighlightRowAtIndexPath(*this, indexPath)) {
        auto cell = visibleCells_.find(indexPath);
        if (cell != visibleCells_.end()) {
            // Keeps the cell alive should a highlight callback drop it from the map.
            auto held = cell->second;
            held->setHighlighted(true, false);
            held->setHighlighted(false, false);
        }
        userSelect(indexPath);
    }
    // True says the tap was taken, even if the delegate refused the highlight and so nothing was
    // selected.
    return true;
}

std::optional<NSIndexPath> UITableView::rowAtTouch(const std::vector<Ref<UITouch>>& touches) const {
    if (touches.empty()) return std::nullopt;
    CGPoint p = touches.front()->locationInView(this);
    for (const auto& [path, cell] : visibleCells_) {
        if (cell->frame().contains(p)) return path;
    }
    return std::nullopt;
}

void UITableView::touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent*) {
    touchedRow_ = rowAtTouch(touches);
    if (!touchedRow_ || !allowsSelection_) return;
    auto d = delegate();
    if (d && !d->tableViewShouldHighlightRowAtIndexPath(*this, *touchedRow_)) return;
    if (auto cell = visibleCells_.find(*touchedRow_); cell != visibleCells_.end()) cell->second->setHighlighted(true, false);
}

void UITableView::touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent*) {
    // Copied and cleared first, so the callbacks below find no touch in progress.
    auto began = touchedRow_;
    touchedRow_.reset();
    if (!began) return;
    if (auto cell = visibleCells_.find(*began); cell != visibleCells_.end()) cell->second->setHighlighted(false, false);
    // A finger that lifts over another row, or over none, selects nothing.
    if (rowAtTouch(touches) == began && allowsSelection_ && (!editing_ || allowsSelectionDuringEditing_))
        userSelect(*began);
}

void UITableView::touchesCancelled(const std::vector<Ref<UITouch>>&, UIEvent*) {
    if (touchedRow_) {
        if (auto cell = visibleCells_.find(*touchedRow_); cell != visibleCells_.end())
            cell->second->setHighlighted(false, false);
    }
    touchedRow_.reset();
}

// --- Editing -------------------------------------------------------------------

void UITableView::setEditing(bool editing, bool animated) {
    editing_ = editing;
    // Cells that come into view later get the mode in layoutSubviews.
    for (const auto& [path, cell] : visibleCells_) cell->setEditing(editing, animated);
}

bool UITableView::simulateCommitEditing(const NSIndexPath& indexPath) {
    auto ds = dataSource();
    if (!ds || !validIndexPath(indexPath) || !ds->tableViewCanEditRowAtIndexPath(*this, indexPath)) return false;
    auto d = delegate();
    auto style = d ? d->tableViewEditingStyleForRowAtIndexPath(*this, indexPath) : UITableViewCellEditingStyle::Delete;
    if (style == UITableViewCellEditingStyle::None) return false;
    // The table's own rows stay as they are unless the data source changes its data and reports
    // it.
    ds->tableViewCommitEditingStyle(*this, style, indexPath);
    return true;
}

bool UITableView::simulateMoveRow(const NSIndexPath& from, const NSIndexPath& to) {
    auto ds = dataSource();
    if (!ds || !editing_ || !validIndexPath(from) || !ds->tableViewCanMoveRowAtIndexPath(*this, from)) return false;
    auto d = delegate();
    NSIndexPath target = d ? d->tableViewTargetIndexPathForMoveFromRowAtIndexPath(*this, from, to) : to;
    // The data source moves its data first, so that the geometry rebuilt after moveRowAtIndexPath
    // reads the new order.
    ds->tableViewMoveRowAtIndexPath(*this, from, target);
    moveRowAtIndexPath(from, target);
    return true;
}

bool UITableView::simulateTapSectionIndex(NSInteger index) {
    auto titles = sectionIndexTitles();
    auto ds = dataSource();
    if (!ds || index < 0 || index >= static_cast<NSInteger>(titles.size())) return false;
    // Titles need not match sections one to one, so the data source maps them.
    NSInteger section = ds->tableViewSectionForSectionIndexTitle(*this, titles[index], index);
    if (section < 0) {
        // The search symbol that answers no section leads back to the table's
        // top, where the search bar sits.
        if (titles[index] != UITableViewIndexSearch) return false;
        setContentOffset({contentOffset().x, minimumContentOffset().y});
        return true;
    }
    CGRect rect = rectForSection(section);
    if (rect == CGRectZero) return false;
    // Content 1000 high in bounds of 400 without insets can scroll to 600 at most, so a section at
    // 800 stops there.
    CGFloat y = std::clamp(rect.minY(), minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y});
    return true;
}
