#pragma once
// The first page of the PVE guide: the advertising strip, then one section
// per map type of the game database with its map tiles. A tile opens what it
// shows: a map's detail page, the daily map, or a mode or honour page made by
// class name. What each tile is comes from the map types themselves, so the
// grid and its taps agree whatever types and counts the database holds.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/CarouselViewDelegate.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVGameAdsBanner;
class OVPveMapModel;
class OVPveMapTypeModel;
class UICollectionView;

class OVGameRPGViewController : public OVBaseViewController,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegateFlowLayout,
                                public CarouselViewDelegate {
public:
    static constexpr const char* kAdsCellReuseIdentifier = "adsCellReuseIdentifier";
    static constexpr const char* kHeroCellReuseIdentifier = "heroCellReuseIdentifier";
    static constexpr const char* kSectionHeaderReuseIdentifier = "sectionHeaderReuseIdentifier";
    static constexpr const char* kSectionFooterReuseIdentifier = "sectionFooterReuseIdentifier";

    // What a tile shows and opens.
    struct Tile {
        enum class Kind { Map, DailyMap, HonorStore, HonorLevel, ModeZjky, ModeMhly };
        Kind kind = Kind::Map;
        Ref<OVPveMapModel> map;  // Map and DailyMap
        std::string title;
        std::string pictureName;
        // The page a tap makes by class name; empty for the detail page.
        std::string pageClassName;
    };

    void viewDidLoad() override;

    const std::string& informationCode() const { return informationCode_; }
    void setInformationCode(const std::string& code) { informationCode_ = code; }

    const Ref<UICollectionView>& collectionView();
    const std::vector<Ref<OVPveMapTypeModel>>& dataArray() const { return dataArray_; }
    const Ref<OVPveMapModel>& mryxMapModel() const { return mryxMapModel_; }
    const Ref<OVGameAdsBanner>& banner() const { return banner_; }
    // The tiles of section s ≥ 1 (none for the banner section or beyond).
    std::vector<Tile> tilesOfSection(NSInteger section) const;

    void getData();
    void loadCacheAds();
    void loadAds();

    // The title band and tile size for a screen width.
    static CGSize mapTileSize(CGFloat screenWidth);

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
    std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView& collectionView,
                                                                              UICollectionViewLayout& layout,
                                                                              NSInteger section) override;

private:
    std::string informationCode_;
    Ref<UICollectionView> collectionView_;
    std::vector<Ref<OVPveMapTypeModel>> dataArray_;
    Ref<OVPveMapModel> mryxMapModel_;
    Ref<OVGameAdsBanner> banner_;
};
