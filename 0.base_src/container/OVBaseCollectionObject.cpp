/*
 * Serves the channel grid from one list of codes and keeps that list, the shown channel's index
 * and the grid in step while chips are dragged. The two can-move checks pin item 0, and a
 * permitted drop then reorders the codes, re-finds the shown channel, lets the subclass save and
 * finally tells the delegate. Taps go straight to the delegate and leave the current index alone,
 * so the owner sets it.
 */
#include "container/OVBaseCollectionObject.h"

#include <algorithm>

#include "container/OVBaseItemCell.h"
#include "uikit/DraggableCollectionViewFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"

Ref<UICollectionView> OVBaseCollectionObject::genDragCollectionView() {
    auto grid = New<UICollectionView>(CGRect(), New<DraggableCollectionViewFlowLayout>());
    grid->setContentInset(UIEdgeInsets{0, 15, 10, 15});
    grid->setBackgroundColor(UIColor::whiteColor());
    // Cells are dequeued under this same identifier, so a grid built elsewhere must register it
    // too.
    grid->registerClass<OVBaseItemCell>(kItemCellIdentifier);
    grid->setDraggable(true);
    return grid;
}

NSInteger OVBaseCollectionObject::numberOfSectionsInCollectionView(UICollectionView&) { return 1; }

NSInteger OVBaseCollectionObject::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(datas_.size());
}

Ref<UICollectionViewCell> OVBaseCollectionObject::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVBaseItemCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kItemCellIdentifier, indexPath));
    const auto item = static_cast<std::size_t>(indexPath.item());
    // An index past the end of the codes gets its cell back without a title or selection state
    // being set.
    if (cell && item < datas_.size()) {
        cell->setInfoItemName(getTitleWithCode(datas_[item]));
        cell->setSelectedLabel(indexPath.item() == currentIndex_);
    }
    return cell;
}

// Item 0 can't be picked up; the check on the target below also keeps other chips from taking its
// place.
bool OVBaseCollectionObject::collectionViewCanMoveItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    return indexPath.item() != 0;
}

bool OVBaseCollectionObject::collectionViewCanMoveItemAtIndexPathToIndexPath(UICollectionView&, const NSIndexPath&,
                                                                            const NSIndexPath& to) {
    return to.item() != 0;
}

// Moves one code and carries the current index along. Both positions must lie inside the list,
// otherwise nothing changes.
void OVBaseCollectionObject::collectionViewMoveItemAtIndexPath(UICollectionView&, const NSIndexPath& from,
                                                               const NSIndexPath& to) {
    const auto a = static_cast<std::size_t>(from.item()), b = static_cast<std::size_t>(to.item());
    if (a >= datas_.size() || b >= datas_.size()) return;
    // An index outside the list matches no entry in the order, so it is left as it is rather than
    // being turned into the list's size.
    const bool hasCurrent = currentIndex_ >= 0 && currentIndex_ < static_cast<std::int64_t>(datas_.size());
    // Follow the shown channel by position, not by code (codes may repeat).
    std::vector<std::size_t> order(datas_.size());
    // Each entry holds its old position; repeating the move on this list shows where every old
    // position ends up.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::string code = datas_[a];
    datas_.erase(datas_.begin() + static_cast<std::ptrdiff_t>(a));
    // The target counts positions after the removal, so the last index is still a valid place to
    // insert.
    datas_.insert(datas_.begin() + static_cast<std::ptrdiff_t>(b), code);
    const std::size_t moved = order[a];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(a));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(b), moved);
    if (hasCurrent) {
        // With A, B, C, D, current index 3 and a move from 1 to 3, the order becomes 0, 2, 3, 1;
        // old position 3 is now at 2, which is where D sits.
        currentIndex_ = std::find(order.begin(), order.end(), static_cast<std::size_t>(currentIndex_)) - order.begin();
    }
    // A drop on its own place has put everything back as it was, so nothing is saved or reported.
    if (a == b) return;
    // Saving comes first, so the delegate is called with the codes, the index and the subclass's
    // save already done.
    saveDefaultDataAfterMoveItem();
    if (auto d = delegate()) d->collectionObjectDidMoveItemAtIndexPath(*this, from, to);
}

void OVBaseCollectionObject::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    if (auto d = delegate()) d->collectionObjectDidSelectItemAtIndexPath(*this, indexPath);
}

std::optional<CGSize> OVBaseCollectionObject::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                        UICollectionViewLayout&,
                                                                                        const NSIndexPath&) {
    return CGSize{65, 30};
}

std::optional<CGFloat> OVBaseCollectionObject::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 10;
}

std::optional<CGFloat> OVBaseCollectionObject::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 10;
}

std::optional<CGSize> OVBaseCollectionObject::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return CGSize{0, 15};
}
