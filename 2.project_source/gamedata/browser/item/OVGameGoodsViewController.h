#pragma once
// Every item of the game database by main type and sub type, with a search
// bar that filters items by name. An item opens its detail page with the
// other items of its sub type as similar items.
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UISearchBarDelegate.h"

class OVGameGoodsCellModel;
class OVItemModel;
class UICollectionView;
class UISearchBar;

class OVGameGoodsViewController : public OVBaseViewController,
                                  public UICollectionViewDataSource,
                                  public UICollectionViewDelegateFlowLayout,
                                  public UISearchBarDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const Ref<UISearchBar>& searchBar();
    const Ref<UICollectionView>& collectionView();
    const std::vector<Ref<OVGameGoodsCellModel>>& dataArray() const { return dataArray_; }
    const std::vector<Ref<OVItemModel>>& searchDataArray() const { return searchDataArray_; }

    void getItemData();
    bool isSearchModel() const;
    void reloadSearchData();
    void hideKeyBoard();
    // The header text of a browse section.
    static std::string headerTitle(const OVGameGoodsCellModel& section);

    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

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
    Ref<OVItemModel> itemAt(const NSIndexPath& indexPath) const;
    Ref<UISearchBar> searchBar_;
    Ref<UICollectionView> collectionView_;
    std::vector<Ref<OVGameGoodsCellModel>> dataArray_;
    std::vector<Ref<OVItemModel>> searchDataArray_;
};
