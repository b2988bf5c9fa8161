/*
 * Declares a screen that serves as data source and delegate of its own grid; the owner hands over
 * the skins, then shows it, and the grid is built when the view loads.
 */
#pragma once
// The role's owned skins as a grid of cards, opened from the wealth page's
// "拥有的皮肤" header.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVSkinOfHeroModel;
class UICollectionView;

class OVPersonalHasSkinListVC : public OVBaseViewController,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "OVHasSkinCell";

    // Stores the list without a reload, so call it before the grid first asks for its data or
    // reload the collection view afterwards.
    void setHasSkins(std::vector<Ref<OVSkinOfHeroModel>> skins) { skins_ = std::move(skins); }
    const std::vector<Ref<OVSkinOfHeroModel>>& hasSkins() const { return skins_; }
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }

    void viewDidLoad() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;

private:
    std::vector<Ref<OVSkinOfHeroModel>> skins_;
    // Null until viewDidLoad has run.
    Ref<UICollectionView> collectionView_;
};
