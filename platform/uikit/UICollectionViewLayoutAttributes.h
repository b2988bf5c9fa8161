#pragma once
// Where a layout puts one element of a collection view: a cell, a
// supplementary view (section header or footer) or a decoration view.
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"
#include "uikit/NSIndexPath.h"

enum class UICollectionElementCategory { Cell, SupplementaryView, DecorationView };

// Constant text, not std::string, so that no file including this needs a
// static initialiser for them.
inline constexpr char UICollectionElementKindSectionHeader[] = "UICollectionElementKindSectionHeader";
inline constexpr char UICollectionElementKindSectionFooter[] = "UICollectionElementKindSectionFooter";

class UICollectionViewLayoutAttributes : public NSObject {
public:
    static Ref<UICollectionViewLayoutAttributes> layoutAttributesForCellWithIndexPath(const NSIndexPath& indexPath);
    static Ref<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const NSIndexPath& indexPath);

    const NSIndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
    UICollectionElementCategory representedElementCategory() const { return category_; }
    // Empty for cells.
    const std::string& representedElementKind() const { return kind_; }

    CGRect frame() const { return frame_; }
    void setFrame(const CGRect& frame) { frame_ = frame; }
    CGPoint center() const { return frame_.center(); }
    void setCenter(CGPoint center);
    CGSize size() const { return frame_.size; }
    void setSize(CGSize size);
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha) { alpha_ = alpha; }
    NSInteger zIndex() const { return zIndex_; }
    void setZIndex(NSInteger z) { zIndex_ = z; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    CGAffineTransform transform() const { return transform_; }
    void setTransform(const CGAffineTransform& t) { transform_ = t; }

    Ref<UICollectionViewLayoutAttributes> copy() const;

private:
    NSIndexPath indexPath_;
    UICollectionElementCategory category_ = UICollectionElementCategory::Cell;
    std::string kind_;
    CGRect frame_;
    CGFloat alpha_ = 1;
    NSInteger zIndex_ = 0;
    bool hidden_ = false;
    CGAffineTransform transform_;
};
