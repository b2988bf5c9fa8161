/*
 * Creates, resizes and copies the attributes of single elements. The frame is the only stored
 * geometry; centre and size are worked out from it.
 */
#include "uikit/UICollectionViewLayoutAttributes.h"

Ref<UICollectionViewLayoutAttributes> UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
    const NSIndexPath& indexPath) {
    // The category keeps its default, Cell, and the kind stays empty.
    auto attributes = New<UICollectionViewLayoutAttributes>();
    attributes->indexPath_ = indexPath;
    return attributes;
}

Ref<UICollectionViewLayoutAttributes> UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const NSIndexPath& indexPath) {
    auto attributes = New<UICollectionViewLayoutAttributes>();
    attributes->indexPath_ = indexPath;
    attributes->category_ = UICollectionElementCategory::SupplementaryView;
    attributes->kind_ = kind;
    return attributes;
}

void UICollectionViewLayoutAttributes::setCenter(CGPoint center) {
    // A size of 50 by 20 centred on (100, 100) gives the origin (75, 90).
    frame_.origin = {center.x - frame_.size.width / 2, center.y - frame_.size.height / 2};
}

void UICollectionViewLayoutAttributes::setSize(CGSize size) {
    // Read before the size changes, because center() is computed from the frame; the element then
    // grows or shrinks around its middle.
    CGPoint c = center();
    frame_.size = size;
    setCenter(c);
}

Ref<UICollectionViewLayoutAttributes> UICollectionViewLayoutAttributes::copy() const {
    // Fields are copied one by one, so a new field must be added here too.
    auto other = New<UICollectionViewLayoutAttributes>();
    other->indexPath_ = indexPath_;
    other->category_ = category_;
    other->kind_ = kind_;
    other->frame_ = frame_;
    other->alpha_ = alpha_;
    other->zIndex_ = zIndex_;
    other->hidden_ = hidden_;
    other->transform_ = transform_;
    return other;
}
