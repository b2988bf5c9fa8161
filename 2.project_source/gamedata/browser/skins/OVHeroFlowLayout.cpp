/*
 * Bends a horizontal flow layout into an arc. The base class places the items in a line; each
 * scroll then asks for the attributes again, and they are shifted down by their distance from the
 * visible centre. A separate method finds the offset at which a scroll should stop.
 */
#include "gamedata/browser/skins/OVHeroFlowLayout.h"

#include <cmath>
#include <limits>

#include "uikit/UICollectionView.h"

namespace {
constexpr double kHeroStripArcRadius = 320;
}  // namespace

OVHeroFlowLayout::OVHeroFlowLayout() {
    setItemSize(CGSize{50, 50});
    setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    setSectionInset(UIEdgeInsets{0, 0, 0, 0});
    setMinimumLineSpacing(10);
}

void OVHeroFlowLayout::setItemWidth(double width) {
    itemWidth_ = width;
    setItemSize(CGSize{width, width});
}

void OVHeroFlowLayout::setItemInset(double inset) {
    itemInset_ = inset;
    setMinimumLineSpacing(inset);
    setSectionInset(UIEdgeInsets{50, inset, 50, inset});
}

// The shift depends on the scroll offset, so the layout has to be refreshed whenever the bounds
// move.
bool OVHeroFlowLayout::shouldInvalidateLayoutForBoundsChange(const CGRect&) const { return true; }

std::vector<Ref<UICollectionViewLayoutAttributes>> OVHeroFlowLayout::layoutAttributesForElementsInRect(
    const CGRect& rect) const {
    auto attributes = UICollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    auto view = collectionView();
    if (!view) return attributes;
    const double centre = view->contentOffset().x + view->bounds().width() / 2;
    for (auto& a : attributes) {
        // Changes go to a copy, which leaves the base layout's own attributes untouched.
        a = a->copy();
        const double d = centre - a->frame().midX();
        if (std::fabs(d) < 50) a->setZIndex(1);
        // The drop of a circle of radius 320 at distance d: 0 at the centre, and at 192 it is 320
        // - 256 = 64. The absolute value keeps the root real beyond 320.
        const double sink = kHeroStripArcRadius - std::sqrt(std::fabs(kHeroStripArcRadius * kHeroStripArcRadius - d * d));
        a->setTransform(CGAffineTransform::makeTranslation(0, sink));
        a->setHidden(d > 160);
    }
    return attributes;
}

CGPoint OVHeroFlowLayout::targetContentOffsetForProposedContentOffset(CGPoint proposed) const {
    auto view = collectionView();
    if (!view) return proposed;
    const CGSize size = view->bounds().size;
    const double middle = proposed.x + size.width * 0.5;
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& a : UICollectionViewFlowLayout::layoutAttributesForElementsInRect(
             CGRect{proposed.x, 0, size.width, size.height})) {
        // The signed distance is kept: with offset 100 and width 320 the middle is 260, so an item
        // centred at 280 gives 20 and the result is 120.
        if (std::fabs(a->frame().midX() - middle) < std::fabs(nearest)) nearest = a->frame().midX() - middle;
    }
    // Still infinite when no item lies in the proposed area; the offset then stays as it was.
    if (!std::isfinite(nearest)) return proposed;
    return CGPoint{proposed.x + nearest, proposed.y};
}
