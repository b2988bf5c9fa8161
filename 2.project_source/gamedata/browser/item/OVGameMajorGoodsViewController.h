#pragma once
// The item page of the game-data module: hand-picked items in four sections
// (attack, magic, tank, assist) under pinned headers, with an all-items
// footer under the last section that opens the full item list.
#include "gamedata/browser/item/OVGameItemGridPage.h"

class OVGameMajorGoodsViewController : public OVGameItemGridPage {
public:
    static constexpr const char* kFooterIdentifier = "sectionFooterReuseIdentifier";

    void viewDidLoad() override;
    void processData();
    void lookMoreClick();

    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView&,
                                                                              UICollectionViewLayout&,
                                                                              NSInteger section) override;

protected:
    // Pinned headers.
    Ref<UICollectionViewFlowLayout> gridLayout() const override;
    void setUpGrid(UICollectionView& collectionView) override;
};
