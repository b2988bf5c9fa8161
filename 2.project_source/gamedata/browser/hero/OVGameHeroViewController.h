#pragma once
// The hero list of the game-data module: a search bar, the filter row and a
// grid with the advertising strip and the heroes by main attribute. Typing
// or filtering turns the grid into one section of search results; a hero
// opens its detail page.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/CarouselViewDelegate.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UISearchBarDelegate.h"

class CarouselView;
class OVHeroModel;
class OVHeroSearchFilterView;
class OVInformationModel;
class OVInformationRsp;
class UICollectionView;
class UISearchBar;

class OVGameHeroViewController : public OVBaseViewController,
                                 public UICollectionViewDataSource,
                                 public UICollectionViewDelegateFlowLayout,
                                 public UISearchBarDelegate,
                                 public CarouselViewDelegate {
public:
    static constexpr const char* kHeroCellReuseIdentifier = "heroCellReuseIdentifier";
    static constexpr const char* kRpgCellReuseIdentifier = "rpgCellReuseIdentifier";
    static constexpr const char* kSectionHeaderReuseIdentifier = "sectionHeaderReuseIdentifier";

    struct Section {
        std::string title;
        std::vector<Ref<OVHeroModel>> heroes;  // section 0: the strip, no heroes
    };

    void viewDidLoad() override;
    void didMoveToParentViewController(const Ref<UIViewController>& parent) override;

    const std::string& informationCode() const { return informationCode_; }
    void setInformationCode(const std::string& code) { informationCode_ = code; }

    const Ref<UISearchBar>& searchBar();
    const Ref<OVHeroSearchFilterView>& searchFilterView();
    const Ref<UICollectionView>& collectionView();
    const Ref<CarouselView>& topAdsScrollView() const { return topAdsScrollView_; }
    const std::vector<Section>& dataArray() const { return dataArray_; }
    const std::vector<Ref<OVHeroModel>>& searchDataArray() const { return searchDataArray_; }
    const std::vector<Ref<OVInformationModel>>& adsArray() const { return adsArray_; }

    void hideKeyBoard();
    bool isSearchModel() const;
    void reloadSearchData();
    void createTestData();
    void loadCacheAds();
    void loadAds();

    // UISearchBarDelegate
    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    // UIScrollViewDelegate
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    // CarouselViewDelegate
    void cycleScrollViewDidSelectItemAtIndex(CarouselView& carousel, NSInteger index) override;

    // UICollectionViewDataSource
    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
    // UICollectionViewDelegate(FlowLayout)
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
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                                              UICollectionViewLayout& layout,
                                                                              NSInteger section) override;

    // The hero tile's size for a screen width: five heroes in a row.
    static CGSize heroItemSize(CGFloat screenWidth);

private:
    void initTopicScrollView();
    void showAds(const OVInformationRsp& reply);
    Ref<OVHeroModel> heroAt(const NSIndexPath& indexPath) const;

    std::string informationCode_;
    Ref<UISearchBar> searchBar_;
    Ref<OVHeroSearchFilterView> searchFilterView_;
    Ref<UICollectionView> collectionView_;
    std::vector<Section> dataArray_;
    std::vector<Ref<OVHeroModel>> searchDataArray_;
    Ref<UIView> scrollBackView_;
    Ref<CarouselView> topAdsScrollView_;
    std::vector<Ref<OVInformationModel>> adsArray_;
};
