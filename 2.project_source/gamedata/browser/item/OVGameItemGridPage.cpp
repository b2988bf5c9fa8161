/*
 * Lazily builds a grid of item tiles and answers its data source and layout questions from
 * dataArray_, one entry per section. A subclass steers it through the virtual hooks gridLayout,
 * setUpGrid and itemAt, and fills dataArray_ before reloading the grid. The counting methods and
 * itemAt have to describe the same list, so a page that shows other items overrides them together.
 */
#include "gamedata/browser/item/OVGameItemGridPage.h"

#include "6_util/UIColor+HexString.h"
#include "8_db/item/OVItemModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// Builds the grid on first use and returns the same one afterwards. The member is assigned before
// setUpGrid runs, so a hook that calls collectionView() gets this grid and does not start a second
// one.
const Ref<UICollectionView>& OVGameItemGridPage::collectionView() {
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), gridLayout());
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        collectionView_->setAlwaysBounceVertical(true);
        auto self = selfRef<OVGameItemGridPage>();
        // The page owns the grid, so the grid gets weak references back; strong ones would form a
        // cycle that keeps both alive.
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        // The cell and header methods cast what they dequeue without a check, so the classes
        // registered here must match those casts.
        collectionView_->registerClass<OVGameHeroCell>(kItemCellIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionHeader, kSectionHeaderIdentifier);
        setUpGrid(*collectionView_);
    }
    return collectionView_;
}

Ref<UICollectionViewFlowLayout> OVGameItemGridPage::gridLayout() const { return New<UICollectionViewFlowLayout>(); }

// Gives null for a section outside dataArray_: with 4 sections, index 4 fails 4 < 4. A negative
// section turns into a huge unsigned number and fails the same test. The row is passed on to
// rowAt.
Ref<OVItemModel> OVGameItemGridPage::itemAt(const NSIndexPath& indexPath) const {
    const auto section = static_cast<std::size_t>(indexPath.section());
    return section < dataArray_.size() ? dataArray_[section]->rowAt<OVItemModel>(static_cast<std::size_t>(indexPath.item()))
                                       : nullptr;
}

NSInteger OVGameItemGridPage::numberOfSectionsInCollectionView(UICollectionView&) {
    return static_cast<NSInteger>(dataArray_.size());
}

NSInteger OVGameItemGridPage::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    // The sign is tested before the cast, and an unknown section counts as empty.
    if (section < 0 || static_cast<std::size_t>(section) >= dataArray_.size()) return 0;
    return static_cast<NSInteger>(dataArray_[static_cast<std::size_t>(section)]->rowCount());
}

Ref<UICollectionViewCell> OVGameItemGridPage::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                  const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kItemCellIdentifier, indexPath));
    if (auto item = itemAt(indexPath)) {
        // Cells are reused, so an item without a name still writes an empty text; otherwise the
        // tile would keep the name of the item it showed before.
        cell->titleLabel()->setText(item->name.value_or(""));
        UIImageView_WebCache::setImageWithURL(cell->imageView(), item->getIconUrlString());
    }
    return cell;
}

std::optional<CGSize> OVGameItemGridPage::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                    UICollectionViewLayout&,
                                                                                    const NSIndexPath&) {
    return OVGameDeviceSizes::itemTileSize();
}

std::optional<UIEdgeInsets> OVGameItemGridPage::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                           UICollectionViewLayout&,
                                                                                           NSInteger) {
    // The order is top, left, bottom, right. On a grid 375 wide, 355 is left for tiles after the
    // side insets.
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVGameItemGridPage::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // The gap between rows of tiles, since the grid scrolls vertically.
    return 5;
}

std::optional<CGFloat> OVGameItemGridPage::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // The smallest gap between tiles in a row. Three tiles in 355 points need two gaps, so each
    // can be at most 115 wide; a wider tile moves the third one to the next row.
    return 5;
}

std::optional<CGSize> OVGameItemGridPage::collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView&,
                                                                                             UICollectionViewLayout&,
                                                                                             NSInteger) {
    // In a vertical flow layout only the height counts, as a header spans the grid's width. A
    // height of 0 would leave the section without a header view.
    return CGSize{0, 30};
}
