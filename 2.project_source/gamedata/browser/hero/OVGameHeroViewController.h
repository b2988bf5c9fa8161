#pragma once
// The hero list of the game-data module: a search bar, the filter row and a
// grid with the advertising strip and the heroes by main attribute. Typing
// or filtering turns the grid into one section of search results; a hero
// opens its detail page.
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/browser/shared/OVHeroGridPage.h"
#include "uikit/CarouselViewDelegate.h"

class CarouselView;
class OVInformationModel;
class OVInformationRsp;

// Section 0 is the advertising strip, with no heroes.
class OVGameHeroViewController : public OVHeroGridPage, public CarouselViewDelegate {
public:
    static constexpr const char* kRpgCellReuseIdentifier = "rpgCellReuseIdentifier";

    void viewDidLoad() override;

    const std::string& informationCode() const { return informationCode_; }
    void setInformationCode(const std::string& code) { informationCode_ = code; }

    const Ref<CarouselView>& topAdsScrollView() const { return topAdsScrollView_; }
    const std::vector<Ref<OVInformationModel>>& adsArray() const { return adsArray_; }

    void reloadSearchData() override;
    void createTestData();
    void loadCacheAds();
    void loadAds();

    // UIScrollViewDelegate
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    // CarouselViewDelegate
    void cycleScrollViewDidSelectItemAtIndex(CarouselView& carousel, NSInteger index) override;

    // UICollectionViewDataSource, where the strip differs from the heroes
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    // UICollectionViewDelegate(FlowLayout)
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                      UICollectionViewLayout& layout,
                                                                      const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                                              UICollectionViewLayout& layout,
                                                                              NSInteger section) override;

protected:
    std::string searchPlaceholder() const override;
    std::string searchResultTitle() const override;
    void registerCells(UICollectionView& collectionView) override;

private:
    void initTopicScrollView();
    void showAds(const OVInformationRsp& reply);

    std::string informationCode_;
    Ref<UIView> scrollBackView_;
    Ref<CarouselView> topAdsScrollView_;
    std::vector<Ref<OVInformationModel>> adsArray_;
};
