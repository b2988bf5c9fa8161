#pragma once
// The base of collection view layouts: the collection view calls
// prepareLayout() once after every invalidation, then asks for the content
// size and the attributes of what is in its bounds.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/UICollectionViewLayoutAttributes.h"

class UICollectionView;

class UICollectionViewLayout : public NSObject {
public:
    ~UICollectionViewLayout() override;

    Ref<UICollectionView> collectionView() const { return collectionView_.lock(); }
    // Set by the collection view that uses the layout.
    void attachToCollectionView(const Weak<UICollectionView>& view) { collectionView_ = view; }

    virtual void prepareLayout() {}
    virtual CGSize collectionViewContentSize() const { return {}; }
    virtual std::vector<Ref<UICollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(const CGRect& rect) const;
    virtual Ref<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const;
    virtual Ref<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const NSIndexPath& indexPath) const;
    // True makes a bounds change (scrolling, resizing) invalidate the layout.
    virtual bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) const;

    // Marks the layout for a new prepareLayout() before the next use.
    virtual void invalidateLayout();
    bool isValid() const { return valid_; }
    // Runs prepareLayout() when invalid (used by the collection view).
    void prepareIfNeeded();

private:
    Weak<UICollectionView> collectionView_;
    bool valid_ = false;
};
