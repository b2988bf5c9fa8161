#pragma once
// The item page of the game-data module: hand-picked items in four sections
// (attack, magic, tank, assist) under pinned headers, with an all-items
// footer under the last section that opens the full item list.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVGameGoodsCellModel;
class UICollectionView;

class OVGameMajorGoodsViewController : public OVBaseViewController,
                                       public UICollectionViewDataSource,
                                       public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kFooterIdentifier = "sectionFooterReuseIdentifier";

    void viewDidLoad() override;
    const Ref<UICollectionView>& collectionView();
    const std::vector<Ref<OVGameGoodsCellModel>>& dataArray() const { return dataArray_; }
    void processData();
    void lookMoreClick();

    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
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
    std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView&,
                                                                              UICollectionViewLayout&,
                                                                              NSInteger section) override;

private:
    Ref<UICollectionView> collectionView_;
    std::vector<Ref<OVGameGoodsCellModel>> dataArray_;
};
