/*
 * Computes the frames of all headers, items and footers in one pass and answers later queries from
 * that result. prepareLayout() walks the sections with a running position along the scroll
 * direction, breaks the items into lines, and stores one SectionLayout per section and the total
 * content size. The query methods only read sections_, so their answers are as fresh as the last
 * prepareLayout(). Axes lets the same arithmetic serve both scroll directions.
 */
#include "uikit/UICollectionViewFlowLayout.h"

#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

namespace {
// Lengths along the scroll direction ("main") and across it ("cross").
struct Axes {
    // When true, main runs along y and cross along x; when false they trade places.
    bool vertical;
    // For example, cross 10, main 100, cross size 50 and main size 20 give {10, 100, 50, 20} when
    // vertical and {100, 10, 20, 50} when horizontal.
    CGRect rect(CGFloat cross, CGFloat main, CGFloat crossSize, CGFloat mainSize) const {
        return vertical ? CGRect{cross, main, crossSize, mainSize} : CGRect{main, cross, mainSize, crossSize};
    }
    CGFloat cross(CGSize s) const { return vertical ? s.width : s.height; }
    CGFloat main(CGSize s) const { return vertical ? s.height : s.width; }
};
}  // namespace

// Like the other setters here, this only stores the value and invalidates; the frames stay as they
// were until the next prepareLayout().
void UICollectionViewFlowLayout::setItemSize(CGSize size) {
    itemSize_ = size;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
    lineSpacing_ = spacing;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
    interitemSpacing_ = spacing;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setSectionInset(const UIEdgeInsets& insets) {
    sectionInset_ = insets;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize size) {
    headerSize_ = size;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize size) {
    footerSize_ = size;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction) {
    direction_ = direction;
    invalidateLayout();
}

void UICollectionViewFlowLayout::prepareLayout() {
    // Cleared before the view is checked, so a layout without a view reports no elements and an
    // empty content size instead of old ones.
    sections_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view) return;
    // Null when there is no delegate or it is of another type; the layout's own properties then
    // decide everything.
    auto flow = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(view->delegate());
    Axes ax{direction_ == UICollectionViewScrollDirection::Vertical};
    UIEdgeInsets content = view->contentInset();
    CGSize bounds = view->bounds().size;
    CGFloat extent = ax.vertical ? bounds.width - content.left - content.right
                                 : bounds.height - content.top - content.bottom;
    // Insets larger than the view would make the extent negative: a width of 20 with insets of 15
    // on both sides gives -10, which becomes 0.
    extent = std::max<CGFloat>(0, extent);

    CGFloat main = 0;
    NSInteger sectionCount = view->numberOfSections();
    for (NSInteger s = 0; s < sectionCount; ++s) {
        SectionLayout layout;
        CGFloat sectionStart = main;
        // The properties are the starting values, and the delegate may replace each one on its
        // own.
        UIEdgeInsets in = sectionInset_;
        CGFloat lineSpacing = lineSpacing_, itemSpacing = interitemSpacing_;
        CGSize header = headerSize_, footer = footerSize_;
        if (flow) {
            in = flow->collectionViewLayoutInsetForSectionAtIndex(*view, *this, s).value_or(in);
            lineSpacing = flow->collectionViewLayoutMinimumLineSpacingForSectionAtIndex(*view, *this, s).value_or(lineSpacing);
            itemSpacing =
                flow->collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(*view, *this, s).value_or(itemSpacing);
            header = flow->collectionViewLayoutReferenceSizeForHeaderInSection(*view, *this, s).value_or(header);
            footer = flow->collectionViewLayoutReferenceSizeForFooterInSection(*view, *this, s).value_or(footer);
        }
        CGFloat crossStart = ax.vertical ? in.left : in.top, crossEnd = ax.vertical ? in.right : in.bottom;
        CGFloat mainStart = ax.vertical ? in.top : in.left, mainEnd = ax.vertical ? in.bottom : in.right;

        // A length of zero along the scroll direction means no header: layout.header stays null
        // and takes no room.
        if (ax.main(header) > 0) {
            layout.header = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
                UICollectionElementKindSectionHeader, {s, 0});
            // The section inset is added only after this, so it moves the items but not the
            // header.
            layout.header->setFrame(ax.rect(0, main, extent, ax.main(header)));
            main += ax.main(header);
        }
        main += mainStart;

        CGFloat available = extent - crossStart - crossEnd;
        NSInteger count = view->numberOfItemsInSection(s);
        // The count must not be negative, since the cast would turn it into a huge size.
        std::vector<CGSize> sizes(static_cast<std::size_t>(count));
        for (NSInteger i = 0; i < count; ++i) {
            auto size = flow ? flow->collectionViewLayoutSizeForItemAtIndexPath(*view, *this, {s, i}) : std::nullopt;
            sizes[i] = size.value_or(itemSize_);
        }
        std::size_t lineStart = 0;
        // Places the items from lineStart up to but not including end, then moves main and
        // lineStart past them. It captures by reference, so the loop below sees both changes.
        auto flushLine = [&](std::size_t end, bool last) {
            std::size_t n = end - lineStart;
            CGFloat sum = 0, lineMain = 0;
            for (std::size_t i = lineStart; i < end; ++i) {
                sum += ax.cross(sizes[i]);
                lineMain = std::max(lineMain, ax.main(sizes[i]));
            }
            // With 300 available and a full line of two items of 100, the gap is (300 - 200) / 1 =
            // 100. The test n > 1 also keeps the divisor from being zero.
            CGFloat gap = (n > 1 && !last) ? (available - sum) / static_cast<CGFloat>(n - 1) : itemSpacing;
            CGFloat cross = crossStart;
            for (std::size_t i = lineStart; i < end; ++i) {
                auto item = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
                    {s, static_cast<NSInteger>(i)});
                CGFloat m = ax.main(sizes[i]);
                // An item of 30 in a line of 50 is moved by (50 - 30) / 2 = 10 to centre it.
                item->setFrame(ax.rect(cross, main + (lineMain - m) / 2, ax.cross(sizes[i]), m));
                layout.items.push_back(item);
                cross += ax.cross(sizes[i]) + gap;
            }
            main += lineMain;
            // Spacing goes only between lines, so the end inset follows the last line directly.
            if (!last) main += lineSpacing;
            lineStart = end;
        };
        CGFloat lineCross = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            CGFloat c = ax.cross(sizes[i]);
            // Three items of 100 with spacing 10 and 300 available: two take 210, and the third
            // would need 320, so the line ends before it. The test i > lineStart gives an item
            // wider than the available space a line of its own instead of flushing an empty one.
            if (i > lineStart && lineCross + itemSpacing + c > available) {
                flushLine(i, false);
                lineCross = 0;
            }
            // After a flush lineStart equals i, so the first item of a new line adds no spacing.
            lineCross += (i > lineStart ? itemSpacing : 0) + c;
        }
        // Skipped only for a section without items, which still takes up its header, insets and
        // footer.
        if (lineStart < sizes.size()) flushLine(sizes.size(), true);
        main += mainEnd;

        if (ax.main(footer) > 0) {
            layout.footer = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
                UICollectionElementKindSectionFooter, {s, 0});
            layout.footer->setFrame(ax.rect(0, main, extent, ax.main(footer)));
            main += ax.main(footer);
        }
        // main is now past the footer, so the box takes in the insets as well.
        layout.bounds = ax.rect(0, sectionStart, extent, main - sectionStart);
        // Pushed even when the section is empty, because the lookups use the section number as the
        // index into sections_.
        sections_.push_back(std::move(layout));
    }
    contentSize_ = ax.vertical ? CGSize{extent, main} : CGSize{main, extent};
}

Ref<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::presentedItem(const NSIndexPath& indexPath) const {
    // The size is cast to the signed type so that negative and too large numbers are both caught
    // before indexing.
    if (indexPath.section() < 0 || indexPath.section() >= static_cast<NSInteger>(sections_.size())) return nullptr;
    const auto& items = sections_[indexPath.section()].items;
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<NSInteger>(items.size())) return nullptr;
    // This is the stored object itself, so a caller that wants to change it should work on a
    // copy().
    return items[indexPath.item()];
}

std::vector<Ref<UICollectionViewLayoutAttributes>> UICollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const CGRect& rect) const {
    std::vector<Ref<UICollectionViewLayoutAttributes>> out;
    for (const auto& section : sections_) {
        // An empty section box (no items, no header) still passes: the test
        // below is per element.
        if (!section.bounds.isEmpty() && !section.bounds.intersects(rect)) continue;
        if (section.header && section.header->frame().intersects(rect)) out.push_back(section.header);
        for (const auto& item : section.items) {
            // Asks the virtual hook, so the frame tested is the one a subclass shows; a null
            // answer leaves the item out.
            auto shown = presentedItem(item->indexPath());
            if (shown && shown->frame().intersects(rect)) out.push_back(shown);
        }
        if (section.footer && section.footer->frame().intersects(rect)) out.push_back(section.footer);
    }
    return out;
}

Ref<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& indexPath) const {
    // Uses the same hook as the rectangle query, so both give the same attributes for an item.
    return presentedItem(indexPath);
}

Ref<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const NSIndexPath& indexPath) const {
    // Only the section of the index path counts here, as a section has at most one header and one
    // footer.
    if (indexPath.section() < 0 || indexPath.section() >= static_cast<NSInteger>(sections_.size())) return nullptr;
    const auto& section = sections_[indexPath.section()];
    if (kind == UICollectionElementKindSectionHeader) return section.header;
    if (kind == UICollectionElementKindSectionFooter) return section.footer;
    return nullptr;
}
