#pragma once
// A vertical flow layout whose section headers stay pinned to the top of the
// visible area while their section scrolls underneath; the next section's
// header pushes the pinned one up as it arrives. Horizontal scrolling lays out
// as the plain flow layout.
#include "uikit/UICollectionViewFlowLayout.h"

class StickyHeaderFlowLayout : public UICollectionViewFlowLayout {
public:
    // Pinned headers are drawn above the items.
    static constexpr NSInteger kPinnedHeaderZIndex = 1024;

    std::vector<Ref<UICollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(
        const CGRect& rect) const override;
    Ref<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const NSIndexPath& indexPath) const override;
    // Every scroll moves the pinned headers.
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) const override;

private:
    // The header of a section where it shows at the current offset.
    Ref<UICollectionViewLayoutAttributes> pinnedHeader(std::size_t section) const;
};
