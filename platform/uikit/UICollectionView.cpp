/*
 * Shows the part of a layout that falls inside the bounds and recycles views as that part moves.
 * Data changes return affected views to the pools and mark the counts and layout stale; the next
 * layoutSubviews recounts through prepareData, queries the layout, drops what left and fills the
 * gaps from the data source, which can call back into the dequeue methods. Selection lives in
 * selected_ by index path, apart from the cells, so it outlasts recycling. Finger taps and
 * simulated taps meet in userTap, while long presses drive a draggable layout.
 */
#include "uikit/UICollectionView.h"

#include <stdexcept>

#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "uikit/DraggableCollectionViewFlowLayout.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UITouch.h"

namespace {
// The newline keeps the two parts apart: kind "ab" with identifier "c" and kind "a" with
// identifier "bc" would otherwise share one key.
std::string poolKey(const std::string& kind, const std::string& identifier) { return kind + '\n' + identifier; }
}  // namespace

UICollectionView::UICollectionView(const CGRect& frame, Ref<UICollectionViewLayout> layout)
    : UIScrollView(frame), layout_(std::move(layout)) {}

UICollectionView::~UICollectionView() = default;

void UICollectionView::didInit() {
    UIScrollView::didInit();
    // The other methods use layout_ without a null check, so a missing layout stops here.
    // setCollectionViewLayout keeps the rule by ignoring null.
    if (!layout_) throw std::logic_error("a collection view needs a layout");
    layout_->attachToCollectionView(weakSelf<UICollectionView>());
}

void UICollectionView::setCollectionViewLayout(const Ref<UICollectionViewLayout>& layout, bool /*animated*/) {
    if (!layout || layout == layout_) return;
    // The old layout is detached before the new one takes its place, so it no longer refers to
    // this view. The item counts stay valid, since only the placement changes.
    layout_->attachToCollectionView({});
    layout_ = layout;
    layout_->attachToCollectionView(weakSelf<UICollectionView>());
    dropVisible([](const NSIndexPath&) { return true; });
    layout_->invalidateLayout();
}

void UICollectionView::setDataSource(Weak<UICollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    invalidateData();
}

void UICollectionView::setDelegate(const Weak<UICollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    // The base class keeps its own weak reference for scroll callbacks, so both must be set
    // together. The layout is invalidated because in UIKit the same delegate may also supply item
    // sizes.
    UIScrollView::setDelegate(Weak<UIScrollViewDelegate>(delegate.lock()));
    layout_->invalidateLayout();
}

void UICollectionView::setBackgroundView(const Ref<UIView>& view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

// --- Reuse ---------------------------------------------------------------------

void UICollectionView::registerClass(CellFactory factory, const std::string& reuseIdentifier) {
    // An empty factory removes the registration. Cells already pooled under the identifier are
    // still handed out, because dequeuing looks in the pool first.
    if (factory) cellFactories_[reuseIdentifier] = std::move(factory);
    else cellFactories_.erase(reuseIdentifier);
}

bool UICollectionView::registerClassNamed(const std::string& className, const std::string& reuseIdentifier) {
    if (!ClassRegistry::hasClass(className)) return false;
    // Captures the name by value and creates nothing yet; the factory runs when a dequeue finds
    // the pool empty.
    registerClass([className] { return ClassRegistry::createAs<UICollectionViewCell>(className); }, reuseIdentifier);
    return true;
}

void UICollectionView::registerClassForSupplementaryViewOfKind(ViewFactory factory, const std::string& kind,
                                                               const std::string& reuseIdentifier) {
    if (factory) viewFactories_[poolKey(kind, reuseIdentifier)] = std::move(factory);
    else viewFactories_.erase(poolKey(kind, reuseIdentifier));
}

Ref<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier,
                                                                                   const NSIndexPath& indexPath) {
    Ref<UICollectionViewCell> cell;
    auto& pool = cellPool_[reuseIdentifier];
    if (!pool.empty()) {
        // Takes the most recently returned cell. It leaves the pool before prepareForReuse runs,
        // so a nested dequeue can't hand out the same cell.
        cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
    } else {
        auto factory = cellFactories_.find(reuseIdentifier);
        if (factory != cellFactories_.end()) cell = factory->second();
        // Reached both when nothing is registered and when the factory returns null.
        if (!cell) throw std::logic_error("no cell class registered for reuse identifier " + reuseIdentifier);
        // The identifier is what enqueueCell later uses to find the pool, so a new cell must get
        // it before it is handed out.
        cell->setReuseIdentifier(reuseIdentifier);
        ++createdViews_;
    }
    // Sizes the cell before the data source fills it. Without attributes for the path, the cell
    // keeps the geometry it had.
    if (auto attributes = layout_->layoutAttributesForItemAtIndexPath(indexPath)) cell->applyLayoutAttributes(*attributes);
    return cell;
}

Ref<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& reuseIdentifier, const NSIndexPath& indexPath) {
    Ref<UICollectionReusableView> view;
    auto& pool = viewPool_[poolKey(kind, reuseIdentifier)];
    if (!pool.empty()) {
        view = pool.back();
        pool.pop_back();
        view->prepareForReuse();
    } else {
        auto factory = viewFactories_.find(poolKey(kind, reuseIdentifier));
        if (factory != viewFactories_.end()) view = factory->second();
        if (!view) throw std::logic_error("no view class registered for " + kind + " " + reuseIdentifier);
        view->setReuseIdentifier(reuseIdentifier);
        // A view knows its identifier but not its kind, so the kind is recorded here for
        // enqueueSupplementary to rebuild the pool key.
        viewKinds_[view.get()] = kind;
        ++createdViews_;
    }
    if (auto attributes = layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath))
        view->applyLayoutAttributes(*attributes);
    return view;
}

void UICollectionView::enqueueCell(const NSIndexPath& indexPath, const Ref<UICollectionViewCell>& cell) {
    cell->removeFromSuperview();
    // The delegate is told before the cell enters the pool, so a dequeue made inside the callback
    // can't receive the cell being reported.
    if (auto d = delegate()) d->collectionViewDidEndDisplayingCell(*this, *cell, indexPath);
    if (!cell->reuseIdentifier().empty()) cellPool_[cell->reuseIdentifier()].push_back(cell);
}

void UICollectionView::enqueueSupplementary(const Ref<UICollectionReusableView>& view) {
    view->removeFromSuperview();
    auto kind = viewKinds_.find(view.get());
    // Pools only views whose kind was recorded at creation. A view the data source built by itself
    // has no entry and is let go.
    if (kind != viewKinds_.end() && !view->reuseIdentifier().empty())
        viewPool_[poolKey(kind->second, view->reuseIdentifier())].push_back(view);
}

void UICollectionView::dropVisible(const std::function<bool(const NSIndexPath&)>& which) {
    // Applies one index path test to both maps; a supplementary key carries its path in second, so
    // a section test also covers headers and footers.
    dropVisible(which, [&](const SupplementaryKey& key) { return which(key.second); });
}

void UICollectionView::dropVisible(const std::function<bool(const NSIndexPath&)>& cells,
                                   const std::function<bool(const SupplementaryKey&)>& views) {
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (!cells(it->first)) {
            ++it;
            continue;
        }
        // Copies the entry before the erase destroys it. The copied Ref keeps the cell alive for
        // enqueueCell, and the delegate callback there finds the map already without it.
        auto [path, cell] = *it;
        it = visibleCells_.erase(it);
        enqueueCell(path, cell);
    }
    for (auto it = visibleSupplementary_.begin(); it != visibleSupplementary_.end();) {
        if (!views(it->first)) {
            ++it;
            continue;
        }
        auto view = it->second;
        it = visibleSupplementary_.erase(it);
        enqueueSupplementary(view);
    }
}

// --- Data ----------------------------------------------------------------------

void UICollectionView::invalidateData() {
    // Marks the data stale without calling the data source. Selection is left alone, so callers
    // that renumber items must adjust selected_ themselves.
    countsValid_ = false;
    layout_->invalidateLayout();
    setNeedsLayout();
}

void UICollectionView::prepareData() {
    if (!countsValid_) {
        // Set before the data source is asked, so that a numberOfSections or
        // numberOfItemsInSection call from inside its answers doesn't start another recount.
        countsValid_ = true;
        auto ds = dataSource();
        // A negative count is taken as zero. Without a data source there are no sections, so the
        // loop below never touches the null ds.
        NSInteger sections = ds ? std::max<NSInteger>(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
        // Zeroes every section first, so a nested query during the loop reads 0 for a section not
        // counted yet rather than an old number.
        counts_.assign(static_cast<std::size_t>(sections), 0);
        for (NSInteger s = 0; s < sections; ++s)
            counts_[s] = std::max<NSInteger>(0, ds->collectionViewNumberOfItemsInSection(*this, s));
    }
    // Runs after the counting, so a layout that asks for item counts while preparing gets the new
    // ones; the content size in turn needs a prepared layout.
    layout_->prepareIfNeeded();
    setContentSize(layout_->collectionViewContentSize());
}

void UICollectionView::reloadData() {
    dropVisible([](const NSIndexPath&) { return true; });
    // A full reload forgets the selection, unlike the partial reloads and the inserts, deletes and
    // moves below.
    selected_.clear();
    invalidateData();
}

void UICollectionView::reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths) {
    std::set<NSIndexPath> items(indexPaths.begin(), indexPaths.end());
    for (const auto& p : indexPaths) {
        auto cell = visibleCells_.find(p);
        // Skips items that are off screen, and also the second mention of a path listed twice,
        // since the first one already erased it.
        if (cell == visibleCells_.end()) continue;
        // Holds a reference across the erase, which would otherwise drop the map's own. The
        // replacement cell gets its selected state back from selected_ at the next layout.
        auto held = cell->second;
        visibleCells_.erase(cell);
        enqueueCell(p, held);
    }
    invalidateData();
}

void UICollectionView::reloadSections(const NSIndexSet& sections) {
    dropVisible([&](const NSIndexPath& p) { return sections.containsIndex(p.section()); });
    invalidateData();
}

void UICollectionView::insertItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths) {
    std::vector<NSIndexPath> sorted(indexPaths);
    // Ascending order lets each path mean its final position. With item 2 selected and inserts at
    // 1 and 3, the selection goes to 3 and then to 4.
    std::sort(sorted.begin(), sorted.end());
    for (const auto& p : sorted) shiftIndexPathRows(selected_, p.section(), p.item(), 1);
    // Visible cells are keyed by the old numbering, so all of them go back to the pools, even
    // those whose own path didn't change.
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UICollectionView::deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths) {
    std::vector<NSIndexPath> sorted(indexPaths);
    // Sorting through reverse iterators gives descending order, so a deletion doesn't renumber
    // those still to come. With item 5 selected and 1 and 3 deleted, the selection goes to 4 and
    // then to 3.
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& p : sorted) shiftIndexPathRows(selected_, p.section(), p.item(), -1);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UICollectionView::insertSections(const NSIndexSet& sections) {
    for (NSInteger s : sections) shiftIndexPathSections(selected_, s, 1);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UICollectionView::deleteSections(const NSIndexSet& sections) {
    // Walks the index set backwards for the same reason as in deleteItemsAtIndexPaths: higher
    // sections go first, so the remaining indexes still fit.
    for (auto it = sections.end(); it != sections.begin();) shiftIndexPathSections(selected_, *--it, -1);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UICollectionView::moveItemAtIndexPath(const NSIndexPath& from, const NSIndexPath& to) {
    // Read before the shifts, which change the set. The target counts positions after the removal:
    // moving item 1 to 3 takes a selected item 2 to 1, and the insertion at 3 leaves it there.
    bool wasSelected = selected_.count(from) != 0;
    shiftIndexPathRows(selected_, from.section(), from.item(), -1);
    shiftIndexPathRows(selected_, to.section(), to.item(), 1);
    if (wasSelected) selected_.insert(to);
    dropVisible([](const NSIndexPath&) { return true; });
    invalidateData();
}

void UICollectionView::performBatchUpdates(const std::function<void()>& updates,
                                           const std::function<void(bool)>& completion) {
    if (updates) updates();
    invalidateData();
    // The completion is copied into the posted closure, because the caller's reference may be gone
    // when it runs. It receives true whatever the updates did.
    if (completion) RunLoop::main().post([completion] { completion(true); });
}

NSInteger UICollectionView::numberOfSections() {
    if (!countsValid_) prepareData();
    return static_cast<NSInteger>(counts_.size());
}

NSInteger UICollectionView::numberOfItemsInSection(NSInteger section) {
    if (!countsValid_) prepareData();
    // A section out of range has 0 items, which lets validIndexPath reject bad sections and bad
    // items with one comparison.
    return section >= 0 && section < static_cast<NSInteger>(counts_.size()) ? counts_[section] : 0;
}

bool UICollectionView::validIndexPath(const NSIndexPath& p) {
    return p.item() >= 0 && p.item() < numberOfItemsInSection(p.section());
}

// --- Geometry ------------------------------------------------------------------

Ref<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItemAtIndexPath(const NSIndexPath& p) {
    // Brings counts and layout up to date first, so the answer also holds right after a data
    // change, before any layout pass.
    prepareData();
    return layout_->layoutAttributesForItemAtIndexPath(p);
}

Ref<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForSupplementaryElementOfKind(
    const std::string& kind, const NSIndexPath& indexPath) {
    prepareData();
    return layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point) {
    prepareData();
    std::optional<NSIndexPath> found;
    NSInteger z = 0;
    for (const auto& a : layout_->layoutAttributesForElementsInRect({point.x, point.y, 1, 1})) {
        // The layout is asked for a 1 by 1 rectangle, which can also touch a neighbour, so the
        // frame must really contain the point.
        if (a->representedElementCategory() != UICollectionElementCategory::Cell || !a->frame().contains(point))
            continue;
        // The highest zIndex wins and a tie goes to the later element: 0 then 0 picks the second,
        // 5 then 0 keeps the first. The !found test lets a first element with a negative zIndex
        // count.
        if (!found || a->zIndex() >= z) found = a->indexPath(), z = a->zIndex();
    }
    return found;
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) const {
    for (const auto& [path, visible] : visibleCells_) {
        if (visible.get() == &cell) return path;
    }
    return std::nullopt;
}

Ref<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(const NSIndexPath& indexPath) {
    // Runs pending layout first, so a cell dropped by a reload is already replaced. The result is
    // null for an item that is off screen.
    layoutIfNeeded();
    auto it = visibleCells_.find(indexPath);
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::vector<Ref<UICollectionViewCell>> UICollectionView::visibleCells() {
    layoutIfNeeded();
    std::vector<Ref<UICollectionViewCell>> out;
    for (const auto& [path, cell] : visibleCells_) out.push_back(cell);
    return out;
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems() {
    layoutIfNeeded();
    std::vector<NSIndexPath> out;
    for (const auto& [path, cell] : visibleCells_) out.push_back(path);
    return out;
}

Ref<UICollectionReusableView> UICollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                                const NSIndexPath& indexPath) {
    layoutIfNeeded();
    auto it = visibleSupplementary_.find({kind, indexPath});
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

void UICollectionView::scrollToItemAtIndexPath(const NSIndexPath& indexPath, UICollectionViewScrollPosition position,
                                               bool animated) {
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) return;
    CGRect item = attributes->frame();
    CGSize size = bounds().size;
    CGPoint offset = contentOffset();
    // The two axes are chosen independently, so one flag of each can be combined. For an item from
    // y 900 to 1000 in a view 400 high, top gives 900, centred 750 and bottom 600.
    if (position & UICollectionViewScrollPositionTop) offset.y = item.minY();
    else if (position & UICollectionViewScrollPositionCenteredVertically) offset.y = item.midY() - size.height / 2;
    else if (position & UICollectionViewScrollPositionBottom) offset.y = item.maxY() - size.height;
    if (position & UICollectionViewScrollPositionLeft) offset.x = item.minX();
    else if (position & UICollectionViewScrollPositionCenteredHorizontally) offset.x = item.midX() - size.width / 2;
    else if (position & UICollectionViewScrollPositionRight) offset.x = item.maxX() - size.width;
    if (position == UICollectionViewScrollPositionNone) {
        scrollRectToVisible(item, animated);
        return;
    }
    CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    // Keeps the target within the scrollable range: a centred offset of 750 with a maximum of 700
    // ends at 700.
    setContentOffset({std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)}, animated);
}

// --- Layout --------------------------------------------------------------------

void UICollectionView::contentOffsetDidChange() {
    // The layout decides whether scrolling makes its attributes stale. A layout pass is requested
    // either way, because other elements may now intersect the bounds.
    if (layout_->shouldInvalidateLayoutForBoundsChange(bounds())) layout_->invalidateLayout();
    setNeedsLayout();
}

void UICollectionView::boundsSizeDidChange(CGSize /*oldSize*/) { layout_->invalidateLayout(); }

void UICollectionView::layoutSubviews() {
    prepareData();
    if (backgroundView_) {
        // The origin of the bounds follows the content offset, so setting this frame on each pass
        // keeps the background still while the content scrolls.
        backgroundView_->setFrame(bounds());
        sendSubviewToBack(backgroundView_);
    }
    auto elements = layout_->layoutAttributesForElementsInRect(bounds());
    std::set<NSIndexPath> cells;
    std::set<SupplementaryKey> views;
    for (const auto& a : elements) {
        if (a->representedElementCategory() == UICollectionElementCategory::Cell) cells.insert(a->indexPath());
        else views.insert({a->representedElementKind(), a->indexPath()});
    }
    // Drops before anything new is requested, so that views leaving in this pass can be dequeued
    // again in the same pass.
    dropVisible([&](const NSIndexPath& p) { return !cells.count(p); },
                [&](const SupplementaryKey& key) { return !views.count(key); });

    auto ds = dataSource();
    for (const auto& a : elements) {
        const NSIndexPath& path = a->indexPath();
        Ref<UICollectionReusableView> shown;
        if (a->representedElementCategory() == UICollectionElementCategory::Cell) {
            auto found = visibleCells_.find(path);
            if (found != visibleCells_.end()) {
                found->second->applyLayoutAttributes(*a);
                // Newly shown cells are added on top of the existing ones, so a cell with a
                // positive zIndex is raised again on each pass.
                if (a->zIndex() > 0) bringSubviewToFront(found->second);
                continue;
            }
            auto cell = ds ? ds->collectionViewCellForItemAtIndexPath(*this, path) : nullptr;
            if (!cell) {
                Log::error("UICollectionView", "the data source gave no cell for item " + path.description());
                // An empty plain cell fills the place, so the pass can go on and the path counts
                // as visible; the data source isn't asked again until that cell is dropped.
                cell = New<UICollectionViewCell>();
            }
            cell->applyLayoutAttributes(*a);
            // A recycled cell may still carry the state of its previous item, so the state is set
            // from selected_ both ways.
            cell->setSelected(selected_.count(path) != 0);
            addSubview(cell);
            // Recorded before the delegate hears of it, so indexPathForCell already finds the cell
            // inside the callback.
            visibleCells_[path] = cell;
            if (auto d = delegate()) d->collectionViewWillDisplayCell(*this, *cell, path);
        } else {
            SupplementaryKey key{a->representedElementKind(), path};
            auto found = visibleSupplementary_.find(key);
            if (found != visibleSupplementary_.end()) {
                found->second->applyLayoutAttributes(*a);
                continue;
            }
            auto view = ds ? ds->collectionViewViewForSupplementaryElementOfKind(*this, key.first, path) : nullptr;
            // A missing view is allowed and isn't remembered, so the data source is asked for it
            // again on the next pass.
            if (!view) continue;
            view->applyLayoutAttributes(*a);
            addSubview(view);
            visibleSupplementary_[key] = view;
            if (auto d = delegate()) d->collectionViewWillDisplaySupplementaryView(*this, *view, key.first, path);
        }
    }
}

// --- Selection -----------------------------------------------------------------

void UICollectionView::setItemSelected(const NSIndexPath& indexPath, bool on) {
    // The set is the record and the cell only mirrors it. An item off screen gets its look from
    // layoutSubviews when it comes in.
    if (on) selected_.insert(indexPath);
    else selected_.erase(indexPath);
    auto cell = visibleCells_.find(indexPath);
    if (cell != visibleCells_.end()) cell->second->setSelected(on);
}

void UICollectionView::setItemHighlighted(const NSIndexPath& indexPath, bool on) {
    auto cell = visibleCells_.find(indexPath);
    if (cell != visibleCells_.end()) cell->second->setHighlighted(on);
    if (auto d = delegate()) {
        if (on) d->collectionViewDidHighlightItemAtIndexPath(*this, indexPath);
        else d->collectionViewDidUnhighlightItemAtIndexPath(*this, indexPath);
    }
}

void UICollectionView::selectItemAtIndexPath(const NSIndexPath& indexPath, bool animated,
                                             UICollectionViewScrollPosition position) {
    if (!validIndexPath(indexPath)) return;
    if (!allowsMultipleSelection_) {
        // Loops over a copy because setItemSelected erases from selected_, which would invalidate
        // the iterator in use.
        for (auto old : std::set<NSIndexPath>(selected_)) setItemSelected(old, false);
    }
    setItemSelected(indexPath, true);
    if (position != UICollectionViewScrollPositionNone) scrollToItemAtIndexPath(indexPath, position, animated);
}

void UICollectionView::deselectItemAtIndexPath(const NSIndexPath& indexPath, bool /*animated*/) {
    setItemSelected(indexPath, false);
}

void UICollectionView::userTap(const NSIndexPath& indexPath) {
    auto d = delegate();
    // With multiple selection, a tap on a selected item toggles it off. In single selection such a
    // tap goes on below, keeps the item selected and reports it again.
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        if (d && !d->collectionViewShouldDeselectItemAtIndexPath(*this, indexPath)) return;
        setItemSelected(indexPath, false);
        // Fetches the delegate again, because the callback before may have replaced or released
        // it.
        if ((d = delegate())) d->collectionViewDidDeselectItemAtIndexPath(*this, indexPath);
        return;
    }
    // Asked before anything is deselected, so a refusal leaves the old selection whole.
    if (d && !d->collectionViewShouldSelectItemAtIndexPath(*this, indexPath)) return;
    if (!allowsMultipleSelection_) {
        for (auto old : std::set<NSIndexPath>(selected_)) {
            if (old == indexPath) continue;
            setItemSelected(old, false);
            if ((d = delegate())) d->collectionViewDidDeselectItemAtIndexPath(*this, old);
        }
    }
    setItemSelected(indexPath, true);
    if ((d = delegate())) d->collectionViewDidSelectItemAtIndexPath(*this, indexPath);
}

bool UICollectionView::simulateTapItem(const NSIndexPath& indexPath) {
    if (!allowsSelection_ || !validIndexPath(indexPath)) return false;
    auto d = delegate();
    // A refused highlight ends the tap without selecting, yet returns true because the item exists
    // and took the tap.
    if (d && !d->collectionViewShouldHighlightItemAtIndexPath(*this, indexPath)) return true;
    setItemHighlighted(indexPath, true);
    setItemHighlighted(indexPath, false);
    userTap(indexPath);
    return true;
}

std::optional<NSIndexPath> UICollectionView::itemAtTouch(const std::vector<Ref<UITouch>>& touches) const {
    if (touches.empty()) return std::nullopt;
    // Only the first touch counts. The point is in this view's coordinates, which are also those
    // of the cell frames, so scrolling needs no correction.
    CGPoint p = touches.front()->locationInView(this);
    for (const auto& [path, cell] : visibleCells_) {
        if (cell->frame().contains(p)) return path;
    }
    return std::nullopt;
}

void UICollectionView::touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent*) {
    touchedItem_ = itemAtTouch(touches);
    if (!touchedItem_ || !allowsSelection_) return;
    auto d = delegate();
    if (d && !d->collectionViewShouldHighlightItemAtIndexPath(*this, *touchedItem_)) {
        // Forgetting the item makes touchesEnded return early, so a refused highlight also
        // prevents selection.
        touchedItem_.reset();
        return;
    }
    setItemHighlighted(*touchedItem_, true);
}

void UICollectionView::touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent*) {
    auto began = touchedItem_;
    // Cleared before any callback runs; the local copy carries the item through the rest of the
    // method.
    touchedItem_.reset();
    if (!began) return;
    setItemHighlighted(*began, false);
    // Selects only if the finger lifts over the item where it went down. Lifting elsewhere or
    // outside the cells just removes the highlight.
    if (itemAtTouch(touches) == began) userTap(*began);
}

void UICollectionView::touchesCancelled(const std::vector<Ref<UITouch>>&, UIEvent*) {
    if (touchedItem_) setItemHighlighted(*touchedItem_, false);
    touchedItem_.reset();
}

// --- Dragging ------------------------------------------------------------------

void UICollectionView::setDraggable(bool on) {
    draggable_ = on;
    if (on && !longPress_) {
        longPress_ = New<UILongPressGestureRecognizer>();
        // The view holds the recognizer and the recognizer holds this closure, so a strong
        // reference here would form a cycle that keeps all of them alive.
        Weak<UICollectionView> weak = weakSelf<UICollectionView>();
        longPress_->addTarget(weak, [weak](UIGestureRecognizer& recognizer) {
            if (auto self = weak.lock()) self->handleLongPress(static_cast<UILongPressGestureRecognizer&>(recognizer));
        });
        addGestureRecognizer(longPress_);
    }
    // The recognizer is made once and afterwards only switched on and off, so repeated calls don't
    // add a second one.
    if (longPress_) longPress_->setEnabled(on);
}

void UICollectionView::handleLongPress(UILongPressGestureRecognizer& press) {
    auto layout = as<DraggableCollectionViewFlowLayout>(layout_);
    if (!layout) return;
    CGPoint point = press.locationInView(this);
    switch (press.state()) {
    case UIGestureRecognizerState::Began: layout->beginDraggingItemAtPoint(point); break;
    case UIGestureRecognizerState::Changed: layout->dragItemToPoint(point); break;
    case UIGestureRecognizerState::Ended:
        // Applies the lifting point first, so the item is dropped where the finger left and not at
        // the last reported move.
        layout->dragItemToPoint(point);
        layout->endDragging();
        break;
    // Cancelled and failed presses end up here, so an interrupted drag is abandoned instead of
    // dropped.
    default: layout->cancelDragging(); break;
    }
    layoutIfNeeded();
}

bool UICollectionView::simulateDragItem(const NSIndexPath& from, const NSIndexPath& to) {
    auto layout = as<DraggableCollectionViewFlowLayout>(layout_);
    if (!layout || !draggable_) return false;
    prepareData();
    // Read before the item is picked up, so it gives the resting place of the target, not one
    // changed by the drag.
    auto target = layout_->layoutAttributesForItemAtIndexPath(to);
    if (!layout->beginDraggingItemAtIndexPath(from)) return false;
    // Without attributes for the target, the item is picked up and let go with no move, and the
    // result is still true.
    if (target) layout->dragItemToPoint(target->center());
    layoutIfNeeded();
    layout->endDragging();
    layoutIfNeeded();
    return true;
}
