/*
 * Loads four sections of items on a background queue and shows them in the shared item grid with
 * titled headers and one footer. processData hands the finished sections to the main queue, which
 * stores them in dataArray_ and reloads the grid. From there a tile opens the detail page of its
 * item, and the footer opens the full list.
 */
#include "gamedata/browser/item/OVGameMajorGoodsViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/item/OVDBItemService.h"
#include "8_db/item/OVItemModel.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/item/OVGameEquitDetailViewController.h"
#include "gamedata/browser/item/OVGameGoodsViewController.h"
#include "gamedata/browser/item/OVGameMajorGoodsMoreView.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/StickyHeaderFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

// Lets ClassRegistry create the page from its class name as a string, the way OVGameModuleVC
// creates its pages.
OV_REGISTER_CLASS(OVGameMajorGoodsViewController);

void OVGameMajorGoodsViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Only starts the load. The sections arrive later through the main queue, so the grid is first
    // shown with no sections.
    processData();
    auto grid = collectionView();
    root->addSubview(grid);
    makeConstraints(grid, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

Ref<UICollectionViewFlowLayout> OVGameMajorGoodsViewController::gridLayout() const {
    return New<StickyHeaderFlowLayout>();
}

// Runs once, from the base's collectionView(), when the grid is created. The base has already
// registered the tile and the header, so only the footer is added.
void OVGameMajorGoodsViewController::setUpGrid(UICollectionView& collectionView) {
    collectionView.registerClassForSupplementaryViewOfKind<OVGameMajorGoodsMoreView>(
        UICollectionElementKindSectionFooter, kFooterIdentifier);
}

// Runs the queries off the main thread and collects the result in a local vector, so the
// background job never touches dataArray_. The job holds the page weakly: if the page is gone when
// the result arrives, the result is dropped.
void OVGameMajorGoodsViewController::processData() {
    Weak<OVGameMajorGoodsViewController> weakSelf = selfRef<OVGameMajorGoodsViewController>();
    DispatchQueue::global()->async([weakSelf] {
        std::vector<Ref<OVGameGoodsCellModel>> sections;
        const char* const keys[] = {"Item_sectionTitle_attack", "Item_sectionTitle_magic", "Item_sectionTitle_tank",
                                    "Item_sectionTitle_assist"};
        for (int type = 1; type <= 4; ++type) {
            auto section = New<OVGameGoodsCellModel>();
            // Types count from 1 and the array from 0: type 1 takes keys[0], the attack title, and
            // type 4 takes keys[3], the assist title. Reordering the keys without the types would
            // put titles over the wrong items.
            section->title = NSBundle_Orvyn::ovLocalizedString(keys[type - 1]);
            const auto items = OVDBItemService::getItemsWithMajorType(type);
            section->cells.emplace(items.begin(), items.end());
            sections.push_back(section);
        }
        // The lambda is mutable because a captured vector is const otherwise, and the move below
        // would then copy it.
        DispatchQueue::main()->async([weakSelf, sections = std::move(sections)]() mutable {
            auto self = weakSelf.lock();
            if (!self) return;
            // The new sections must be in place before the reload, which reads the counts and rows
            // from dataArray_.
            self->dataArray_ = std::move(sections);
            self->collectionView()->reloadData();
        });
    });
}

void OVGameMajorGoodsViewController::lookMoreClick() {
    auto list = New<OVGameGoodsViewController>();
    // Set before the push, since the navigation controller looks at it while pushing.
    list->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}

Ref<UICollectionReusableView> OVGameMajorGoodsViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    // Any kind other than the footer is handled as a header. Each branch dequeues with the
    // identifier its class was registered under, which the unchecked cast relies on.
    if (kind == UICollectionElementKindSectionFooter) {
        auto footer = std::static_pointer_cast<OVGameMajorGoodsMoreView>(
            collectionView.dequeueReusableSupplementaryViewOfKind(kind, kFooterIdentifier, indexPath));
        footer->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
        Weak<OVGameMajorGoodsViewController> weakSelf = selfRef<OVGameMajorGoodsViewController>();
        // The page owns the grid and the grid its footers, so the block holds the page weakly to
        // avoid a cycle.
        footer->setClickBlock([weakSelf] {
            if (auto self = weakSelf.lock()) self->lookMoreClick();
        });
        return footer;
    }
    auto header = std::static_pointer_cast<OVGameSectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kSectionHeaderIdentifier, indexPath));
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    header->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    const auto section = static_cast<std::size_t>(indexPath.section());
    // A section outside dataArray_ gets an empty title, which also clears the text of a reused
    // header.
    header->titleLabel()->setText(section < dataArray_.size() ? dataArray_[section]->title : std::string());
    return header;
}

void OVGameMajorGoodsViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                           const NSIndexPath& indexPath) {
    // Clears the selection first, so the tile is not still marked when the user comes back, even
    // if no item is found.
    collectionView.deselectItemAtIndexPath(indexPath, true);
    auto item = itemAt(indexPath);
    if (!item) return;
    auto detail = New<OVGameEquitDetailViewController>();
    // The item is handed over before the push, so the detail page has it by the time it is shown.
    detail->setItemModel(item);
    detail->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

std::optional<CGSize> OVGameMajorGoodsViewController::collectionViewLayoutReferenceSizeForFooterInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger section) {
    // Only the last section gets a footer: with 4 sections, index 3 gives 3 + 1 == 4 and a height
    // of 45, the others 0, which means no footer view. Adding 1 on the left avoids size() - 1,
    // which would wrap around for an empty array.
    return static_cast<std::size_t>(section) + 1 == dataArray_.size() ? CGSize{0, 45} : CGSize{0, 0};
}
