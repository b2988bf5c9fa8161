#pragma once
// What the two item pages share: a grey grid of item tiles (name and icon)
// in titled sections, with the same tile size and spacing. Each page fills
// the sections, titles them and decides what a tile opens.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVGameGoodsCellModel;
class OVItemModel;
class UICollectionView;
class UICollectionViewFlowLayout;

class OVGameItemGridPage : public OVBaseViewController,
                           public UICollectionViewDataSource,
                           public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kItemCellIdentifier = "heroCellReuseIdentifier";
    static constexpr const char* kSectionHeaderIdentifier = "sectionHeaderReuseIdentifier";

    const Ref<UICollectionView>& collectionView();
    const std::vector<Ref<OVGameGoodsCellModel>>& dataArray() const { return dataArray_; }

    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                      const NSIndexPath&) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                           NSInteger) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                   UICollectionViewLayout&,
                                                                                   NSInteger) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(UICollectionView&,
                                                                                        UICollectionViewLayout&,
                                                                                        NSInteger) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView&,
                                                                              UICollectionViewLayout&,
                                                                              NSInteger) override;

protected:
    // The grid's layout, and what the page adds to a new grid.
    virtual Ref<UICollectionViewFlowLayout> gridLayout() const;
    virtual void setUpGrid(UICollectionView&) {}
    // The item a tile shows: a section's row here.
    virtual Ref<OVItemModel> itemAt(const NSIndexPath& indexPath) const;

    std::vector<Ref<OVGameGoodsCellModel>> dataArray_;

private:
    Ref<UICollectionView> collectionView_;
};
