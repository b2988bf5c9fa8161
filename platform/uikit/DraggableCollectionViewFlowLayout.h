#pragma once
// A flow layout whose items can be picked up and moved within their section.
//
// beginDragging picks an item up when the data source lets it move; while
// the finger moves, the item follows it (in front of the others) and the
// place under the finger becomes the target when the data source
// (DraggableCollectionViewDataSource) allows the drop there, the other items
// making room as if the item were already there. endDragging drops it: the
// data source's collectionViewMoveItemAtIndexPath is called with where it
// came from and where it lands (also when that is the same place), then the
// collection view re-reads the items. The collection view drives these steps
// from a long press when its dragging is on; the test driver calls them
// through UICollectionView::simulateDragItem.
#include <optional>

#include "uikit/UICollectionViewFlowLayout.h"

class DraggableCollectionViewFlowLayout : public UICollectionViewFlowLayout {
public:
    // Content coordinates. False when there is no item there or it may not move.
    bool beginDraggingItemAtPoint(CGPoint point);
    bool beginDraggingItemAtIndexPath(const NSIndexPath& indexPath);
    void dragItemToPoint(CGPoint point);
    // False when nothing was being dragged.
    bool endDragging();
    // Puts the item back without asking the data source.
    void cancelDragging();

    bool isDragging() const { return from_.has_value(); }
    std::optional<NSIndexPath> draggedIndexPath() const { return from_; }
    std::optional<NSIndexPath> targetIndexPath() const { return target_; }

protected:
    Ref<UICollectionViewLayoutAttributes> presentedItem(const NSIndexPath& indexPath) const override;

private:
    void refresh();

    std::optional<NSIndexPath> from_;
    std::optional<NSIndexPath> target_;
    CGPoint center_;
};
