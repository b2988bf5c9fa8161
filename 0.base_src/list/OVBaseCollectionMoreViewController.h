/*
 * Keeps what a grid screen is made of, which is the rows, the cell class names with their reuse
 * identifiers, the collection view and its flow layout, and answers the collection view's data
 * source and delegate questions. Subclasses set the names first, then fill the rows and override
 * the request hooks. Refresh and load-more calls go straight to one OVListRefreshControls, which
 * does nothing until it has been given a scroll view, so a header or footer block added before
 * that is dropped. The setters here only store values; none of them reloads the grid.
 */
#pragma once
// The base of the grid list screens: a collection view on a plain flow
// layout with a default two-column grid of 16:9 pictures with a text line,
// one section fed from the row array, cell classes registered by name when
// the view loads, and the same refresh and load-more wrappers as the table
// list base. Like it, it keeps no paging state of its own.
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "list/OVListRefreshControls.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"
#include "uikit/UICollectionViewFlowLayout.h"

// Forward declarations are enough for the Ref return types below; code that calls into a header or
// footer has to include its own header file.
class OVRefreshHeader;
class OVMoreFooter;

class OVBaseCollectionMoreViewController : public OVBaseViewController,
                                           public UICollectionViewDataSource,
                                           public UICollectionViewDelegateFlowLayout {
public:
    using Block = OVListRefreshControls::Block;
    // The spelling is part of the value: a cell is found for reuse only under exactly the string
    // it was registered with.
    static constexpr const char* kDefaultCellIdentifier = "cellIndentifier";

    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    const Ref<UICollectionViewFlowLayout>& layout() const { return layout_; }
    // A mutable reference, so a subclass can append a page in place. The collection view is not
    // told of the change; reload it afterwards, or its item count and the rows disagree.
    std::vector<Ref<NSObject>>& dataArray() { return dataArray_; }
    // Replaces all rows at once and, like edits through dataArray(), leaves the reload to the
    // caller.
    void setDataArray(std::vector<Ref<NSObject>> rows) { dataArray_ = std::move(rows); }

    // Set before the view loads: registration happens only then.
    const std::string& cellIdentifier() const { return cellIdentifier_; }
    void setCellIdentifier(const std::string& identifier) { cellIdentifier_ = identifier; }
    const std::string& cellClassName() const { return cellClassName_; }
    void setCellClassName(const std::string& name) { cellClassName_ = name; }
    const std::vector<std::string>& cellIdentifiers() const { return cellIdentifiers_; }
    void setCellIdentifiers(std::vector<std::string> identifiers) { cellIdentifiers_ = std::move(identifiers); }
    const std::vector<std::string>& cellClassNames() const { return cellClassNames_; }
    // Stored as given: neither list setter compares its length with the other list.
    void setCellClassNames(std::vector<std::string> names) { cellClassNames_ = std::move(names); }

    // ---- refresh and load-more ----
    void addHeaderRefreshBlock(Block block) { controls_.addHeaderRefreshBlock(std::move(block)); }
    // Call it after addHeaderRefreshBlock: without a header it does nothing, and each new header
    // starts with a clear background.
    void setHeaderBackColor(const Ref<UIColor>& color) { controls_.setHeaderBackColor(color); }
    void beginingRefresh() { controls_.beginingRefresh(); }
    void beginingRefreshAfterRunning() { controls_.beginingRefreshAfterRunning(); }
    void endingRefresh() { controls_.endingRefresh(); }
    bool isRefreshing() const { return controls_.isRefreshing(); }
    // An installed footer only takes the new block.
    void addFooterRefreshBlock(Block block) { controls_.addFooterRefreshBlock(std::move(block), true); }
    void endingLoadMore() { controls_.endingLoadMore(); }
    void endRefreshingWithNoMoreData() { controls_.endRefreshingWithNoMoreData(); }
    // Afterwards moreFooter() is null and isLoadMore() is false, and the next
    // addFooterRefreshBlock builds a new footer, as there is none left to keep.
    void removeFooterView() { controls_.removeFooterView(); }
    bool isLoadMore() const { return controls_.isLoadMore(); }
    // Not virtual here, unlike in the table base: a subclass that declares its own version only
    // hides this one, and calls through this base still come here.
    void afterRequstBeforeReloadData() { controls_.afterRequstBeforeReloadData(); }
    virtual void requestLoad(bool flag);
    virtual void requestNoNetworkDosomething() {}
    // Null while no OVRefreshHeader is installed, so check it before use.
    Ref<OVRefreshHeader> refreshHeader() const { return controls_.header(); }
    Ref<OVMoreFooter> moreFooter() const { return controls_.footer(); }

    void viewDidLoad() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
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

private:
    void registerCellClass(const std::string& className, const std::string& identifier);

    // The owning reference to the grid: controls_ holds its scroll view only weakly and would
    // answer as if nothing were installed once the view is gone.
    Ref<UICollectionView> collectionView_;
    Ref<UICollectionViewFlowLayout> layout_;
    std::vector<Ref<NSObject>> dataArray_;
    std::string cellIdentifier_;
    std::string cellClassName_;
    std::vector<std::string> cellIdentifiers_;
    std::vector<std::string> cellClassNames_;
    // Owns the state that the header and footer blocks hold weakly, so a block that fires after
    // this controller is gone does nothing.
    OVListRefreshControls controls_;
};
