#pragma once
// What the hero list and the hero picker share: the search bar over the
// filter row, the grid of heroes by main attribute that typing or filtering
// turns into one section of results, its tiles, section titles and spacing,
// and the keyboard put away by a tap on the grid or leaving the page. Each
// page lays out the grid below the filter and decides what a hero does.
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UISearchBarDelegate.h"

class OVHeroModel;
class OVHeroSearchFilterView;
class UICollectionView;
class UISearchBar;

class OVHeroGridPage : public OVBaseViewController,
                       public UICollectionViewDataSource,
                       public UICollectionViewDelegateFlowLayout,
                       public UISearchBarDelegate {
public:
    static constexpr const char* kHeroCellReuseIdentifier = "heroCellReuseIdentifier";
    static constexpr const char* kSectionHeaderReuseIdentifier = "sectionHeaderReuseIdentifier";

    struct Section {
        std::string title;
        std::vector<Ref<OVHeroModel>> heroes;
    };

    void didMoveToParentViewController(const Ref<UIViewController>& parent) override;

    const Ref<UISearchBar>& searchBar();
    const Ref<OVHeroSearchFilterView>& searchFilterView();
    const Ref<UICollectionView>& collectionView();
    const std::vector<Section>& dataArray() const { return dataArray_; }
    const std::vector<Ref<OVHeroModel>>& searchDataArray() const { return searchDataArray_; }

    void hideKeyBoard();
    bool isSearchModel() const;
    virtual void reloadSearchData();

    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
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

protected:
    virtual std::string searchPlaceholder() const = 0;
    virtual std::string searchResultTitle() const = 0;
    // Any cells of the page's own, beside the hero tile and section header.
    virtual void registerCells(UICollectionView&) {}

    // The grey page with the search bar and the filter row along its top;
    // answers the filter row, for the grid to hang below.
    Ref<UIView> addSearchHeader();
    // Reads the sections off the main thread, then shows them.
    void loadSections(std::function<std::vector<Section>()> read);
    // The hero at a place in the grid: a result, or one of a section's.
    Ref<OVHeroModel> heroAt(const NSIndexPath& indexPath) const;

    Ref<UISearchBar> searchBar_;
    Ref<OVHeroSearchFilterView> searchFilterView_;
    Ref<UICollectionView> collectionView_;
    std::vector<Section> dataArray_;
    std::vector<Ref<OVHeroModel>> searchDataArray_;
};
