/*
 * Moves section headers according to the current scroll offset, on top of the attributes the flow
 * layout produced. Both query overrides go through pinnedHeader, so a header asked for by
 * rectangle and one asked for by index path agree. The frames kept in sections() stay untouched as
 * the natural places, and answering true to bounds changes lets the positions be computed again as
 * the offset moves.
 */
#include "uikit/StickyHeaderFlowLayout.h"

#include <algorithm>

#include "uikit/UICollectionView.h"

Ref<UICollectionViewLayoutAttributes> StickyHeaderFlowLayout::pinnedHeader(std::size_t sectionIndex) const {
    const auto& all = sections();
    if (sectionIndex >= all.size()) return nullptr;
    const auto& section = all[sectionIndex];
    if (!section.header) return nullptr;
    auto view = collectionView();
    if (!view || scrollDirection() != UICollectionViewScrollDirection::Vertical) return section.header;
    const CGRect natural = section.header->frame();
    if (natural.height() <= 0) return section.header;
    // The section ends where its last item or its footer ends; the header
    // never leaves it.
    CGFloat sectionEnd = natural.maxY();
    // Items of one row can differ in height, so the maximum over the items is taken rather than
    // the last one's end.
    for (const auto& item : section.items) sectionEnd = std::max(sectionEnd, item->frame().maxY());
    if (section.footer) sectionEnd = std::max(sectionEnd, section.footer->frame().maxY());
    const CGFloat top = view->contentOffset().y + view->contentInset().top;
    // A 40-point header at y 100 in a section ending at 500 sits at 300 when top is 300; when top
    // is 480 it is held at 460, so 20 points of it are pushed out above.
    const CGFloat y = std::min(std::max(top, natural.minY()), sectionEnd - natural.height());
    // A copy, because the layout's own attributes must keep the natural frame that the next call
    // starts from.
    auto shown = section.header->copy();
    CGRect frame = natural;
    frame.origin.y = std::max(y, natural.minY());
    shown->setFrame(frame);
    shown->setZIndex(kPinnedHeaderZIndex);
    return shown;
}

std::vector<Ref<UICollectionViewLayoutAttributes>> StickyHeaderFlowLayout::layoutAttributesForElementsInRect(
    const CGRect& rect) const {
    auto out = UICollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    if (scrollDirection() != UICollectionViewScrollDirection::Vertical) return out;
    // Replace the headers by their pinned places, and add the header of a
    // section whose items are visible while its natural place is not.
    std::erase_if(out, [](const Ref<UICollectionViewLayoutAttributes>& a) {
        return a->representedElementCategory() == UICollectionElementCategory::SupplementaryView &&
               a->representedElementKind() == UICollectionElementKindSectionHeader;
    });
    const auto& all = sections();
    for (std::size_t s = 0; s < all.size(); ++s) {
        auto header = pinnedHeader(s);
        if (header && header->frame().intersects(rect)) out.push_back(header);
    }
    return out;
}

Ref<UICollectionViewLayoutAttributes> StickyHeaderFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const NSIndexPath& indexPath) const {
    if (kind == UICollectionElementKindSectionHeader && indexPath.section() >= 0) {
        return pinnedHeader(static_cast<std::size_t>(indexPath.section()));
    }
    return UICollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

bool StickyHeaderFlowLayout::shouldInvalidateLayoutForBoundsChange(const CGRect&) const { return true; }
