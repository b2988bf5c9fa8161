#pragma once
// The honour shop: the drop items sold for glory points, three tiles a line
// with picture, name, purchase condition (the rank it needs or its limit) and
// price. Read-only; a tap only clears the selection.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVPveBattleRankModel;
class OVPveDropItemModel;
class UICollectionView;

class OVGameRaidHonorGoodsViewController : public OVBaseViewController,
                                           public UICollectionViewDataSource,
                                           public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kCellIdentifier = "OVGameRaindHonorGoodCell";

    const Ref<UICollectionView>& collectionView();
    const std::vector<Ref<OVPveDropItemModel>>& goodsListArray() const { return goodsListArray_; }
    const std::vector<Ref<OVPveBattleRankModel>>& honorListArray() const { return honorListArray_; }
    const std::map<std::int64_t, std::string>& hornorDic() const { return hornorDic_; }

    // Rank code → name; a later rank of the same code wins, nameless ranks are left out.
    static std::map<std::int64_t, std::string> rankNames(const std::vector<Ref<OVPveBattleRankModel>>& ranks);
    // The purchase condition of a good: the rank it needs when the rank is
    // known, else its purchase limit, else nothing.
    static std::string conditionText(const OVPveDropItemModel& good, const std::map<std::int64_t, std::string>& ranks);
    static CGSize tileSize(CGFloat screenWidth);

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                      UICollectionViewLayout& layout,
                                                                      const NSIndexPath& indexPath) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& collectionView,
                                                                           UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& collectionView,
                                                                                   UICollectionViewLayout& layout,
                                                                                   NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView& collectionView, UICollectionViewLayout& layout, NSInteger section) override;

private:
    Ref<UICollectionView> collectionView_;
    std::vector<Ref<OVPveDropItemModel>> goodsListArray_;
    std::vector<Ref<OVPveBattleRankModel>> honorListArray_;
    std::map<std::int64_t, std::string> hornorDic_;
};
