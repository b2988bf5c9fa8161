#pragma once
// The operation menu of the team detail: a dark grid of items (four to a
// row) at the top of a transparent view that covers the screen. Any tap on
// the view hides it; a tap on an item also runs the item's action. The
// application-list item carries the count of pending applications.
#include <cstdint>
#include <vector>

#include "uikit/AnimationView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVCropsOperationModel;
class UICollectionView;

class OVCropsOperationView : public AnimationView,
                             public UICollectionViewDataSource,
                             public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kCellIdentifier = "selectCellId";
    static constexpr CGFloat kItemWidth = 55;
    static constexpr CGFloat kItemHeight = 75;
    static constexpr CGFloat kInset = 20;
    static constexpr CGFloat kRowHeight = 95;

    explicit OVCropsOperationView(const CGRect& frame = CGRect()) : AnimationView(frame) {}

    const std::vector<Ref<OVCropsOperationModel>>& dataArray() const { return dataArray_; }
    void setDataArray(std::vector<Ref<OVCropsOperationModel>> items);
    std::int64_t noReadCount() const { return noReadCount_; }
    void setNoReadCount(std::int64_t count) { noReadCount_ = count; }
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    void hide();

    // The grid's height for n items: 20 plus 95 a row of four.
    static CGFloat gridHeight(std::size_t items);

    void layoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& collectionView,
                                                                           UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    std::vector<Ref<OVCropsOperationModel>> dataArray_;
    std::int64_t noReadCount_ = 0;
    Ref<UICollectionView> collectionView_;
};
