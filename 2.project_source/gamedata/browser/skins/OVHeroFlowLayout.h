#pragma once
// The hero strip of the skins page: round icons in a horizontal line that
// sink along an arc away from the centre, the nearest above their
// neighbours; every scroll ends with one icon exactly at the centre.
#include "uikit/UICollectionViewFlowLayout.h"

class OVHeroFlowLayout : public UICollectionViewFlowLayout {
public:
    OVHeroFlowLayout();
    double itemWidth() const { return itemWidth_; }
    void setItemWidth(double width);
    double itemInset() const { return itemInset_; }
    void setItemInset(double inset);

    std::vector<Ref<UICollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(
        const CGRect& rect) const override;
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) const override;
    // The offset near `proposed` that puts the nearest item at the centre.
    CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposed) const;

private:
    double itemWidth_ = 50;
    double itemInset_ = 0;
};
