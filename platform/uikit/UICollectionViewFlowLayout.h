#pragma once
// Lays items out in lines across the scroll direction: each section is its
// header, the section inset, lines of items, and its footer.
//
// Vertical scrolling (horizontal is the same with the axes swapped): the
// width available to items is the collection view's width minus its content
// insets and the section inset. Items fill a line while they fit with the
// minimum inter-item spacing between them; a full line spreads its items so
// that the first touches the left inset and the last the right inset (extra
// space goes between them), the last line of a section and a line of one item
// keep the minimum spacing from the left. Items are centred vertically in
// their line, whose height is its tallest item; lines are the minimum line
// spacing apart. Headers and footers span the width at their reference
// height (the width is used when scrolling horizontally).
//
// Sizes, insets and spacings come from the collection view's delegate when
// it is a UICollectionViewDelegateFlowLayout and answers; else from the
// properties.
#include <vector>

#include "uikit/UICollectionViewLayout.h"

enum class UICollectionViewScrollDirection { Vertical, Horizontal };

class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    CGSize itemSize() const { return itemSize_; }
    void setItemSize(CGSize size);
    CGSize estimatedItemSize() const { return estimatedItemSize_; }
    void setEstimatedItemSize(CGSize size) { estimatedItemSize_ = size; }
    CGFloat minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const UIEdgeInsets& insets);
    CGSize headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(CGSize size);
    CGSize footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(CGSize size);
    UICollectionViewScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(UICollectionViewScrollDirection direction);

    void prepareLayout() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    std::vector<Ref<UICollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(
        const CGRect& rect) const override;
    Ref<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const override;
    Ref<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const NSIndexPath& indexPath) const override;

protected:
    struct SectionLayout {
        CGRect bounds;  // header to footer, for quick rectangle tests
        Ref<UICollectionViewLayoutAttributes> header;
        Ref<UICollectionViewLayoutAttributes> footer;
        std::vector<Ref<UICollectionViewLayoutAttributes>> items;
    };
    const std::vector<SectionLayout>& sections() const { return sections_; }
    // Hook for subclasses: the attributes of an item as shown (the default
    // returns the computed ones).
    virtual Ref<UICollectionViewLayoutAttributes> presentedItem(const NSIndexPath& indexPath) const;

private:
    CGSize itemSize_{50, 50};
    CGSize estimatedItemSize_;
    CGFloat lineSpacing_ = 10;
    CGFloat interitemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    CGSize headerSize_;
    CGSize footerSize_;
    UICollectionViewScrollDirection direction_ = UICollectionViewScrollDirection::Vertical;

    std::vector<SectionLayout> sections_;
    CGSize contentSize_;
};
