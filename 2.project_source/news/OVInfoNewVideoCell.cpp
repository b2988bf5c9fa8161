/*
 * Shows the first two videos of a list as tiles in a collection view that fills the row and does
 * not scroll. The cell is the collection view's data source and delegate: setDataArray replaces
 * the list and reloads, and the tile count, tile contents and taps are then all answered from that
 * list by item index. setupLayout has to run before setDataArray or layoutSubviews, since both use
 * collectionView_ without a check.
 */
#include "news/OVInfoNewVideoCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "news/OVInfoVideoCell.h"
#include "news/OVInfoVideoSizes.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"

OV_REGISTER_CLASS(OVInfoNewVideoCell);

// The 7 is the top section inset set in setupLayout, so one line of tiles fits exactly; change the
// two together.
float OVInfoNewVideoCell::cellHeight() { return static_cast<float>(OVInfoVideoSizes::tileSize().height + 7); }

void OVInfoNewVideoCell::setupLayout() {
    auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
    setBackgroundColor(grey);
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Vertical);
    layout->setItemSize(OVInfoVideoSizes::tileSize());
    layout->setSectionInset(UIEdgeInsets{7, 10, 0, 10});
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(5);
    collectionView_ = New<UICollectionView>(contentView()->bounds(), layout);
    collectionView_->setScrollEnabled(false);
    collectionView_->setBackgroundColor(grey);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->registerClass<OVInfoVideoCell>(kVideoCellIdentifier);
    // The cell owns the collection view, so the references back to the cell are weak; strong ones
    // would keep both alive for ever.
    auto self = selfRef<OVInfoNewVideoCell>();
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    contentView()->addSubview(collectionView_);
}

void OVInfoNewVideoCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    collectionView_->setFrame(contentView()->bounds());
}

void OVInfoNewVideoCell::setDataArray(std::vector<Ref<OVInformationModel>> videos) {
    dataArray_ = std::move(videos);
    collectionView_->reloadData();
}

NSInteger OVInfoNewVideoCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    // Five videos give 2 tiles, one gives 1 and an empty list gives none.
    return static_cast<NSInteger>(std::min<std::size_t>(dataArray_.size(), 2));
}

Ref<UICollectionViewCell> OVInfoNewVideoCell::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                   const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVInfoVideoCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kVideoCellIdentifier, indexPath));
    if (!cell) return New<UICollectionViewCell>();
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    const auto i = static_cast<std::size_t>(indexPath.item());
    // An index past the list passes a null model instead of reading beyond the array.
    cell->setInformationModel(i < dataArray_.size() ? dataArray_[i] : nullptr);
    return cell;
}

void OVInfoNewVideoCell::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto i = static_cast<std::size_t>(indexPath.item());
    if (tapForVideoDetail_ && i < dataArray_.size()) tapForVideoDetail_(dataArray_[i]);
}
