/*
 * Tracks one drag as a source path, a target path and a center point, and leaves the layout's own
 * slots untouched until the drop. dragItemToPoint picks the target from those slots, and
 * presentedItem works out from the three values where each item shows meanwhile. Every step ends
 * in refresh, so that the view lays its items out again.
 */
#include "uikit/DraggableCollectionViewFlowLayout.h"

#include "uikit/DraggableCollectionViewDataSource.h"
#include "uikit/UICollectionView.h"

bool DraggableCollectionViewFlowLayout::beginDraggingItemAtPoint(CGPoint point) {
    auto view = collectionView();
    if (!view) return false;
    auto path = view->indexPathForItemAtPoint(point);
    return path && beginDraggingItemAtIndexPath(*path);
}

bool DraggableCollectionViewFlowLayout::beginDraggingItemAtIndexPath(const NSIndexPath& indexPath) {
    auto view = collectionView();
    auto source = view ? view->dataSource() : nullptr;
    if (!source || from_) return false;
    auto attributes = UICollectionViewFlowLayout::presentedItem(indexPath);
    if (!attributes || !source->collectionViewCanMoveItemAtIndexPath(*view, indexPath)) return false;
    from_ = target_ = indexPath;
    // Starts at the item's own center, so it does not jump before the first move.
    center_ = attributes->center();
    refresh();
    return true;
}

void DraggableCollectionViewFlowLayout::dragItemToPoint(CGPoint point) {
    auto view = collectionView();
    if (!from_ || !view) return;
    center_ = point;
    const auto& all = sections();
    if (from_->section() < static_cast<NSInteger>(all.size())) {
        for (const auto& slot : all[from_->section()].items) {
            // Tests the resting slots, not the shifted places on screen. Over a gap or a refused
            // slot the last target stays.
            if (!slot->frame().contains(point) || slot->indexPath() == *target_) continue;
            auto draggable = std::dynamic_pointer_cast<DraggableCollectionViewDataSource>(view->dataSource());
            if (!draggable || draggable->collectionViewCanMoveItemAtIndexPathToIndexPath(*view, *from_, slot->indexPath()))
                target_ = slot->indexPath();
            break;
        }
    }
    refresh();
}

bool DraggableCollectionViewFlowLayout::endDragging() {
    if (!from_) return false;
    NSIndexPath from = *from_, to = *target_;
    // Cleared before the calls below, so presentedItem already gives plain positions while the
    // move is carried out.
    from_.reset();
    target_.reset();
    auto view = collectionView();
    auto source = view ? view->dataSource() : nullptr;
    if (source) source->collectionViewMoveItemAtIndexPath(*view, from, to);
    if (view) view->moveItemAtIndexPath(from, to);
    refresh();
    return true;
}

void DraggableCollectionViewFlowLayout::cancelDragging() {
    from_.reset();
    target_.reset();
    refresh();
}

void DraggableCollectionViewFlowLayout::refresh() {
    if (auto view = collectionView()) view->setNeedsLayout();
}

Ref<UICollectionViewLayoutAttributes> DraggableCollectionViewFlowLayout::presentedItem(
    const NSIndexPath& indexPath) const {
    if (!from_ || indexPath.section() != from_->section()) return UICollectionViewFlowLayout::presentedItem(indexPath);
    // Finds the slot whose place each item borrows. Dragging 1 to 3, item 1 takes slot 3, 2 takes
    // 1 and 3 takes 2; dragging 3 to 1, item 1 takes slot 2 and 2 takes 3.
    NSInteger f = from_->item(), t = target_->item(), i = indexPath.item(), slot = i;
    if (i == f) slot = t;
    else if (f < t && i > f && i <= t) slot = i - 1;
    else if (t < f && i >= t && i < f) slot = i + 1;
    auto base = UICollectionViewFlowLayout::presentedItem({indexPath.section(), slot});
    if (!base) return nullptr;
    // Copied so that the edits below do not reach the slot's own attributes.
    auto shown = base->copy();
    shown->setIndexPath(indexPath);
    if (i == f) {
        shown->setCenter(center_);
        shown->setZIndex(1);
    }
    return shown;
}
