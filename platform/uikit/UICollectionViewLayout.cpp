/*
 * Supplies the defaults for layouts, which place nothing, and the valid_ flag through which
 * invalidateLayout() makes prepareIfNeeded() run prepareLayout() again.
 */
#include "uikit/UICollectionViewLayout.h"

#include "uikit/UICollectionView.h"

UICollectionViewLayout::~UICollectionViewLayout() = default;

std::vector<Ref<UICollectionViewLayoutAttributes>> UICollectionViewLayout::layoutAttributesForElementsInRect(
    const CGRect& /*rect*/) const {
    return {};
}

Ref<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& /*indexPath*/) const {
    return nullptr;
}

Ref<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& /*kind*/, const NSIndexPath& /*indexPath*/) const {
    return nullptr;
}

bool UICollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) const {
    auto view = collectionView();
    // Compares sizes only, so plain scrolling, which moves the origin, keeps the layout valid.
    return view && view->bounds().size != newBounds.size;
}

void UICollectionViewLayout::invalidateLayout() {
    valid_ = false;
    // The view is held weakly and may be gone.
    if (auto view = collectionView()) view->setNeedsLayout();
}

void UICollectionViewLayout::prepareIfNeeded() {
    if (valid_) return;
    // Set before the call, so an invalidateLayout() made during prepareLayout() is not overwritten
    // afterwards.
    valid_ = true;
    prepareLayout();
}
