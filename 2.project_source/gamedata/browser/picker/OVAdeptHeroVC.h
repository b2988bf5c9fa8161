#pragma once
// Picks up to three heroes the player plays best, for the contest profile:
// the heroes by main attribute with the hero list's search and filters, the
// chosen ones in the footer's slots. Saving hands their names back through a
// block and goes back; every opening starts with nothing chosen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UISearchBarDelegate.h"

class OVHeroAdeptedView;
class OVHeroModel;
class OVHeroSearchFilterView;
class UICollectionView;
class UISearchBar;

class OVAdeptHeroVC : public OVBaseViewController,
                      public UICollectionViewDataSource,
                      public UICollectionViewDelegateFlowLayout,
                      public UISearchBarDelegate {
public:
    static constexpr std::size_t kMaxHeroes = 3;
    struct Section {
        std::string title;
        std::vector<Ref<OVHeroModel>> heroes;
    };
    using DidSelectedHeros = std::function<void(const std::vector<std::string>& names)>;
    void setDidSelectedHeros(DidSelectedHeros block) { didSelectedHeros_ = std::move(block); }

    void viewDidLoad() override;
    void didMoveToParentViewController(const Ref<UIViewController>& parent) override;
    const Ref<UISearchBar>& searchBar();
    const Ref<OVHeroSearchFilterView>& searchFilterView();
    const Ref<UICollectionView>& collectionView();
    const Ref<OVHeroAdeptedView>& footerView();
    const std::vector<Section>& dataArray() const { return dataArray_; }
    const std::vector<Ref<OVHeroModel>>& selectedImages() const { return selectedImages_; }
    std::size_t imageCount() const { return selectedImages_.size(); }

    bool isSearchModel() const;
    void reloadSearchData();
    void hideKeyBoard();
    void createTestData();
    void save();

    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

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

private:
    Ref<OVHeroModel> heroAt(const NSIndexPath& indexPath) const;
    void removeHero(const Ref<OVHeroModel>& hero);

    DidSelectedHeros didSelectedHeros_;
    Ref<UISearchBar> searchBar_;
    Ref<OVHeroSearchFilterView> searchFilterView_;
    Ref<UICollectionView> collectionView_;
    Ref<OVHeroAdeptedView> footerView_;
    std::vector<Section> dataArray_;
    std::vector<Ref<OVHeroModel>> searchDataArray_;
    std::vector<Ref<OVHeroModel>> selectedImages_;
};
