#pragma once
// The data source and delegate of the channel-order grid: one chip per
// channel code, the shown channel highlighted. The first channel stays in
// place; the others can be dragged into a new order, which the subclass
// saves (saveDefaultDataAfterMoveItem). Subclasses give the codes (datas)
// and the titles (getTitleWithCode).
#include <cstdint>
#include <string>
#include <vector>

#include "container/OVBaseCollectionObjectDelegate.h"
#include "core/NSObject.h"
#include "uikit/DraggableCollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class UICollectionView;

class OVBaseCollectionObject : public NSObject,
                               public DraggableCollectionViewDataSource,
                               public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kItemCellIdentifier = "OVBaseItemCell";

    // A grid on a draggable flow layout, insets (0, 15, 10, 15), white,
    // dragging on, chips registered. Its owner sets the data source and delegate.
    static Ref<UICollectionView> genDragCollectionView();

    std::vector<std::string>& datas() { return datas_; }
    void setDatas(std::vector<std::string> codes) { datas_ = std::move(codes); }
    Ref<OVBaseCollectionObjectDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVBaseCollectionObjectDelegate> delegate) { delegate_ = std::move(delegate); }
    std::int64_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(std::int64_t index) { currentIndex_ = index; }

    // Hooks.
    virtual std::string getTitleWithCode(const std::string& /*code*/) { return ""; }
    // Stores the order after a real move; the base stores nothing.
    virtual void saveDefaultDataAfterMoveItem() {}

    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    bool collectionViewCanMoveItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    bool collectionViewCanMoveItemAtIndexPathToIndexPath(UICollectionView& collectionView, const NSIndexPath& from,
                                                         const NSIndexPath& to) override;
    void collectionViewMoveItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& from,
                                           const NSIndexPath& to) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                     UICollectionViewLayout& layout,
                                                                     const NSIndexPath& indexPath) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& collectionView,
                                                                                   UICollectionViewLayout& layout,
                                                                                   NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView& collectionView, UICollectionViewLayout& layout, NSInteger section) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                                              UICollectionViewLayout& layout,
                                                                              NSInteger section) override;

private:
    std::vector<std::string> datas_;
    Weak<OVBaseCollectionObjectDelegate> delegate_;
    std::int64_t currentIndex_ = 0;
};
