#pragma once
// Every item of the game database by main type and sub type, with a search
// bar that filters items by name. An item opens its detail page with the
// other items of its sub type as similar items.
#include <string>
#include <vector>

#include "gamedata/browser/item/OVGameItemGridPage.h"
#include "uikit/UISearchBarDelegate.h"

class UISearchBar;

class OVGameGoodsViewController : public OVGameItemGridPage, public UISearchBarDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const Ref<UISearchBar>& searchBar();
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
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

protected:
    // A tap on the grid puts the keyboard away.
    void setUpGrid(UICollectionView& collectionView) override;
    // A result while searching, else a section's row.
    Ref<OVItemModel> itemAt(const NSIndexPath& indexPath) const override;

private:
    Ref<UISearchBar> searchBar_;
    std::vector<Ref<OVItemModel>> searchDataArray_;
};
