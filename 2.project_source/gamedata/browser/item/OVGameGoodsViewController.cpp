/*
 * Shows the items as a grid grouped by type, and switches to one flat list of matches while the
 * search bar holds text. The grouped sections are loaded once into dataArray_, and the matches are
 * fetched again on each change of the text. isSearchModel picks between the two, and the count,
 * header, lookup and tap handlers all ask it, so a change of mode has to be followed by a reload.
 * A tap on an item pushes its detail page, and in the grouped view its neighbours go along as
 * similar items.
 */
#include "gamedata/browser/item/OVGameGoodsViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/item/OVDBItemService.h"
#include "8_db/item/OVItemModel.h"
#include "8_db/item/OVItemTypeModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/item/OVGameEquitDetailViewController.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"

void OVGameGoodsViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The sections are loaded before the grid is added, so its first layout already has data to
    // show.
    getItemData();
    auto bar = searchBar();
    auto grid = collectionView();
    root->addSubview(bar);
    root->addSubview(grid);
    makeConstraints(bar, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(44);
    });
    makeConstraints(grid, [&](ConstraintMaker& make) {
        // The half-point gap lets the grey root background show through as a thin line under the
        // search bar.
        make.top().equalTo(bar->layoutBottom()).offset(0.5);
        make.left().right().bottom().equalTo(root);
    });
}

void OVGameGoodsViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Brings the navigation bar back each time the page appears, in case the screen before it had
    // hidden the bar.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

// Creates the bar on first use and returns the same one afterwards. Const code such as
// isSearchModel reads searchBar_ directly and has to allow for null.
const Ref<UISearchBar>& OVGameGoodsViewController::searchBar() {
    if (!searchBar_) {
        searchBar_ = New<UISearchBar>();
        searchBar_->setPlaceholder(NSBundle_Orvyn::ovLocalizedString("Item_searchPlaceholder"));
        searchBar_->setBackgroundColor(UIColor::whiteColor());
        searchBar_->setDelegate(Weak<UISearchBarDelegate>(selfRef<OVGameGoodsViewController>()));
        const auto& field = searchBar_->searchField();
        field->setAccessibilityIdentifier("itemSearch");
        field->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
        field->layer()->setBorderColor(UIColor::clearColor());
        field->layer()->setBorderWidth(1);
        field->layer()->setCornerRadius(3);
        field->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    }
    return searchBar_;
}

// Lets a tap anywhere on the grid close the keyboard. The closure holds the page weakly, so the
// grid's recognizer does not keep it alive.
void OVGameGoodsViewController::setUpGrid(UICollectionView& collectionView) {
    Weak<OVGameGoodsViewController> weakSelf = selfRef<OVGameGoodsViewController>();
    auto tap = New<UITapGestureRecognizer>();
    tap->addTarget(weakSelf, [weakSelf](UIGestureRecognizer&) {
        if (auto page = weakSelf.lock()) page->hideKeyBoard();
    });
    // Without this the recognizer would swallow the touch, and a tap on a cell would close the
    // keyboard but not open the item.
    tap->setCancelsTouchesInView(false);
    collectionView.addGestureRecognizer(tap);
}

// Flattens the two-level type tree into one list whose index is the grid's section number. A main
// type with two subtypes gives three sections: a heading without cells, then two subtitled ones
// with the items. Clearing first keeps a repeated call from doubling the list.
void OVGameGoodsViewController::getItemData() {
    dataArray_.clear();
    for (const auto& mainType : OVDBItemService::getMainTypeWithSubTypesAndItems()) {
        if (!mainType) continue;
        auto heading = New<OVGameGoodsCellModel>();
        heading->title = mainType->name.value_or("");
        dataArray_.push_back(heading);
        for (const auto& subType : mainType->subItemTypes.value_or(std::vector<Ref<OVItemTypeModel>>{})) {
            if (!subType) continue;
            auto section = New<OVGameGoodsCellModel>();
            section->title = "• " + subType->name.value_or("");
            section->isSubTitle = true;
            // The cells stay unset if the subtype has no item list, so its title still appears as
            // a section of its own.
            if (subType->relateItems) section->cells.emplace(subType->relateItems->begin(), subType->relateItems->end());
            dataArray_.push_back(section);
        }
    }
}

// The text alone decides the mode, and a single space already counts as a search.
bool OVGameGoodsViewController::isSearchModel() const { return searchBar_ && !searchBar_->text().empty(); }

// The matches must be stored before the reload, because the grid reads them through the data
// source methods. When the text has been cleared, the same reload brings the grouped sections
// back.
void OVGameGoodsViewController::reloadSearchData() {
    searchDataArray_ = OVDBItemService::searchItemsWithName(searchBar()->text());
    collectionView()->reloadData();
}

void OVGameGoodsViewController::hideKeyBoard() {
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}

// Swaps one main heading, in its simplified or traditional spelling, for a localized title. Other
// headings and the subtitles are shown as stored.
std::string OVGameGoodsViewController::headerTitle(const OVGameGoodsCellModel& section) {
    if (!section.isSubTitle && (section.title == "武器装备" || section.title == "武器裝備")) {
        return NSBundle_Orvyn::ovLocalizedString("Item_attack");
    }
    return section.title;
}

void OVGameGoodsViewController::searchBarTextDidChange(UISearchBar&, const std::string&) { reloadSearchData(); }

// Only the keyboard has to go: the results are already up to date, since each change of the text
// reloads them.
void OVGameGoodsViewController::searchBarSearchButtonClicked(UISearchBar& bar) { bar.resignFirstResponder(); }

void OVGameGoodsViewController::scrollViewWillBeginDragging(UIScrollView&) { hideKeyBoard(); }

NSInteger OVGameGoodsViewController::numberOfSectionsInCollectionView(UICollectionView& collectionView) {
    // A search has one section even when nothing matches.
    return isSearchModel() ? 1 : OVGameItemGridPage::numberOfSectionsInCollectionView(collectionView);
}

NSInteger OVGameGoodsViewController::collectionViewNumberOfItemsInSection(UICollectionView& collectionView,
                                                                         NSInteger section) {
    if (isSearchModel()) return static_cast<NSInteger>(searchDataArray_.size());
    return OVGameItemGridPage::collectionViewNumberOfItemsInSection(collectionView, section);
}

// Gives the item for a cell in either mode. In a search, a row past the end gives null, which the
// tap handler ignores.
Ref<OVItemModel> OVGameGoodsViewController::itemAt(const NSIndexPath& indexPath) const {
    if (!isSearchModel()) return OVGameItemGridPage::itemAt(indexPath);
    const auto row = static_cast<std::size_t>(indexPath.item());
    return row < searchDataArray_.size() ? searchDataArray_[row] : nullptr;
}

Ref<UICollectionReusableView> OVGameGoodsViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    auto header = std::static_pointer_cast<OVGameSectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kSectionHeaderIdentifier, indexPath));
    const auto section = static_cast<std::size_t>(indexPath.section());
    // The range check comes first, so dataArray_ is never indexed past its end; such a section
    // gets the search header too.
    if (isSearchModel() || section >= dataArray_.size()) {
        header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
        header->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
        header->titleLabel()->setText(NSBundle_Orvyn::ovLocalizedString("Item_searchResult"));
        return header;
    }
    const auto& record = *dataArray_[section];
    // Headers are reused, so both colours are set in each branch. Otherwise a header could keep
    // the look of its last section.
    header->setBackgroundColor(record.isSubTitle ? UIColor::clearColor()
                                                 : UIColor_HexString::colorWithHexString("0xffffff"));
    header->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString(record.isSubTitle ? "0x333333"
                                                                                                 : "0x000000"));
    header->titleLabel()->setText(headerTitle(record));
    return header;
}

void OVGameGoodsViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                      const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    auto item = itemAt(indexPath);
    if (!item) return;
    // Left unset in a search, where the neighbours are just other matches and not items of the
    // same type.
    std::optional<std::vector<Ref<OVItemModel>>> similar;
    if (!isSearchModel()) {
        std::vector<Ref<OVItemModel>> others;
        const auto& record = *dataArray_[static_cast<std::size_t>(indexPath.section())];
        for (std::size_t row = 0; row < record.rowCount(); ++row) {
            auto other = record.rowAt<OVItemModel>(row);
            // Compares by reference, so the tapped item itself is left out: a section of five
            // gives four similar items. Null rows are dropped as well.
            if (other && other != item) others.push_back(other);
        }
        similar = std::move(others);
    }
    auto detail = New<OVGameEquitDetailViewController>();
    detail->setItemModel(item);
    // Both setters have to run before the push, because the detail page reads their values when
    // its view loads.
    detail->setSimilarItems(std::move(similar));
    detail->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
