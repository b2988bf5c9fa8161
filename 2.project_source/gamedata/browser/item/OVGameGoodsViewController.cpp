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

namespace {
constexpr const char* kGoodsCellIdentifier = "heroCellReuseIdentifier";
constexpr const char* kGoodsHeaderIdentifier = "sectionHeaderReuseIdentifier";
}  // namespace

void OVGameGoodsViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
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
        make.top().equalTo(bar->layoutBottom()).offset(0.5);
        make.left().right().bottom().equalTo(root);
    });
}

void OVGameGoodsViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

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

const Ref<UICollectionView>& OVGameGoodsViewController::collectionView() {
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), New<UICollectionViewFlowLayout>());
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        collectionView_->setAlwaysBounceVertical(true);
        auto self = selfRef<OVGameGoodsViewController>();
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        collectionView_->registerClass<OVGameHeroCell>(kGoodsCellIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionHeader, kGoodsHeaderIdentifier);
        Weak<OVGameGoodsViewController> weakSelf = self;
        auto tap = New<UITapGestureRecognizer>();
        tap->addTarget(weakSelf, [weakSelf](UIGestureRecognizer&) {
            if (auto page = weakSelf.lock()) page->hideKeyBoard();
        });
        tap->setCancelsTouchesInView(false);
        collectionView_->addGestureRecognizer(tap);
    }
    return collectionView_;
}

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
            if (subType->relateItems) section->cells.emplace(subType->relateItems->begin(), subType->relateItems->end());
            dataArray_.push_back(section);
        }
    }
}

bool OVGameGoodsViewController::isSearchModel() const { return searchBar_ && !searchBar_->text().empty(); }

void OVGameGoodsViewController::reloadSearchData() {
    searchDataArray_ = OVDBItemService::searchItemsWithName(searchBar()->text());
    collectionView()->reloadData();
}

void OVGameGoodsViewController::hideKeyBoard() {
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}

std::string OVGameGoodsViewController::headerTitle(const OVGameGoodsCellModel& section) {
    if (!section.isSubTitle && (section.title == "武器装备" || section.title == "武器裝備")) {
        return NSBundle_Orvyn::ovLocalizedString("Item_attack");
    }
    return section.title;
}

void OVGameGoodsViewController::searchBarTextDidChange(UISearchBar&, const std::string&) { reloadSearchData(); }

void OVGameGoodsViewController::searchBarSearchButtonClicked(UISearchBar& bar) { bar.resignFirstResponder(); }

void OVGameGoodsViewController::scrollViewWillBeginDragging(UIScrollView&) { hideKeyBoard(); }

NSInteger OVGameGoodsViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    return isSearchModel() ? 1 : static_cast<NSInteger>(dataArray_.size());
}

NSInteger OVGameGoodsViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (isSearchModel()) return static_cast<NSInteger>(searchDataArray_.size());
    if (section < 0 || static_cast<std::size_t>(section) >= dataArray_.size()) return 0;
    return static_cast<NSInteger>(dataArray_[static_cast<std::size_t>(section)]->rowCount());
}

Ref<OVItemModel> OVGameGoodsViewController::itemAt(const NSIndexPath& indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (isSearchModel()) return row < searchDataArray_.size() ? searchDataArray_[row] : nullptr;
    const auto section = static_cast<std::size_t>(indexPath.section());
    return section < dataArray_.size() ? dataArray_[section]->rowAt<OVItemModel>(row) : nullptr;
}

Ref<UICollectionViewCell> OVGameGoodsViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kGoodsCellIdentifier, indexPath));
    if (auto item = itemAt(indexPath)) {
        cell->titleLabel()->setText(item->name.value_or(""));
        UIImageView_WebCache::setImageWithURL(cell->imageView(), item->getIconUrlString());
    }
    return cell;
}

Ref<UICollectionReusableView> OVGameGoodsViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    auto header = std::static_pointer_cast<OVGameSectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kGoodsHeaderIdentifier, indexPath));
    const auto section = static_cast<std::size_t>(indexPath.section());
    if (isSearchModel() || section >= dataArray_.size()) {
        header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
        header->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
        header->titleLabel()->setText(NSBundle_Orvyn::ovLocalizedString("Item_searchResult"));
        return header;
    }
    const auto& record = *dataArray_[section];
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
    std::optional<std::vector<Ref<OVItemModel>>> similar;
    if (!isSearchModel()) {
        std::vector<Ref<OVItemModel>> others;
        const auto& record = *dataArray_[static_cast<std::size_t>(indexPath.section())];
        for (std::size_t row = 0; row < record.rowCount(); ++row) {
            auto other = record.rowAt<OVItemModel>(row);
            if (other && other != item) others.push_back(other);
        }
        similar = std::move(others);
    }
    auto detail = New<OVGameEquitDetailViewController>();
    detail->setItemModel(item);
    detail->setSimilarItems(std::move(similar));
    detail->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

std::optional<CGSize> OVGameGoodsViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath&) {
    return OVGameDeviceSizes::itemTileSize();
}

std::optional<UIEdgeInsets> OVGameGoodsViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVGameGoodsViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5;
}

std::optional<CGFloat> OVGameGoodsViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5;
}

std::optional<CGSize> OVGameGoodsViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return CGSize{0, 30};
}
