/*
 * Answers a collection view's data source and flow layout callbacks from one vector of section
 * models. A subclass turns the hero into sections in processData, stores them through
 * setDataArray, and the callbacks then read them by section number. The class is abstract, so the
 * subclass decides what the tiles hold while spacing, insets and sizes stay common to the tabs.
 */
#pragma once
// The base of the grid tabs of the hero detail page (items and skill order,
// story and relations): one vertical grid of tiles filling the page, in
// sections of OVGameGoodsCellModel, with tiles sized like the item tiles and
// headers 30/35/38 points high.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVGameGoodsCellModel;
class OVHeroModel;
class UICollectionView;

class OVHeroDetailGridPage : public OVBaseViewController,
                             public UICollectionViewDataSource,
                             public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kHeroCellIdentifier = "heroCellReuseIdentifier";
    static constexpr const char* kSmallHeaderIdentifier = "sectionHeaderReuseIdentifier";
    static constexpr const char* kStoryHeaderIdentifier = "storySectionHeaderReuseIdentifier";

    // Only stores the reference: it neither runs processData nor touches the sections already
    // built, so a hero set later does not show by itself.
    void setHeroModel(const Ref<OVHeroModel>& hero) { heroModel_ = hero; }
    const Ref<OVHeroModel>& heroModel() const { return heroModel_; }
    const std::vector<Ref<OVGameGoodsCellModel>>& dataArray() const { return dataArray_; }
    const Ref<UICollectionView>& collectionView();

    void viewDidLoad() override;
    // The subclass builds its sections from heroModel() here. It has to pass them on through
    // setDataArray, because the vector itself is private.
    virtual void processData() = 0;

    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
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
                                                                              NSInteger section) override;

protected:
    // Replaces all sections at once and moves the vector in. Nothing is reloaded here, so a grid
    // already on screen has to be told separately that its counts changed.
    void setDataArray(std::vector<Ref<OVGameGoodsCellModel>> sections) { dataArray_ = std::move(sections); }
    // The raw pointer carries no ownership: use it within the current callback and do not keep it
    // across setDataArray, which may release the section.
    const OVGameGoodsCellModel* sectionAt(NSInteger section) const;
    // The large header with the section's title.
    Ref<UICollectionReusableView> storyHeader(UICollectionView& collectionView, const std::string& kind,
                                              const NSIndexPath& indexPath);

private:
    Ref<OVHeroModel> heroModel_;
    Ref<UICollectionView> collectionView_;
    // One entry per section, in display order.
    std::vector<Ref<OVGameGoodsCellModel>> dataArray_;
};
