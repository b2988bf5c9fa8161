/*
 * Brings a reusable view into line with the attributes a layout computed for it.
 */
#include "uikit/UICollectionReusableView.h"

UICollectionReusableView::UICollectionReusableView(const CGRect& frame) : UIView(frame) {}

UICollectionReusableView::~UICollectionReusableView() = default;

void UICollectionReusableView::applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes) {
    // Goes back to identity first, because a view's frame is only meaningful in UIKit without
    // another transform.
    if (!transform().isIdentity() || !attributes.transform().isIdentity()) setTransform(CGAffineTransformIdentity);
    setFrame(attributes.frame());
    if (!attributes.transform().isIdentity()) setTransform(attributes.transform());
    if (alpha() != attributes.alpha()) setAlpha(attributes.alpha());
    if (isHidden() != attributes.isHidden()) setHidden(attributes.isHidden());
}
