/*
 * Shows a list of operation models as a four-column grid and runs the chosen model's action.
 * setDataArray stores the models, reloads the grid and asks for a layout pass, in which
 * layoutSubviews sizes the grid from the item count. The grid calls back into this view for its
 * cells and selections, and both index into the same stored list. A tap recognizer on the whole
 * view hides the menu alongside the item's own selection.
 */
#include "social/corps/OVCropsOperationView.h"

#include <cmath>

#include "6_util/UIImage+Orvyn.h"
#include "social/corps/OVCropsOperationCell.h"
#include "social/corps/OVCropsOperationModel.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "99_im/msgcenter/OVNoReadBadge.h"

void OVCropsOperationView::didInit() {
    AnimationView::didInit();
    setBackgroundColor(UIColor::clearColor());
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSize{kItemWidth, kItemHeight});
    layout->setMinimumLineSpacing(20);
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    // Takes four 55-point items (220) and both side insets (40) off the screen width and shares
    // out the rest, less one point. At a width of 375 the gap is 27.75, so four items take 303.25
    // of the 335 available. A fifth would need 386, so it wraps to the next row.
    layout->setMinimumInteritemSpacing((screenWidth - 220 - 40) / 4 - 1);
    layout->setSectionInset(UIEdgeInsets{kInset, kInset, kInset, kInset});
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.9));
    collectionView_->registerClass<OVCropsOperationCell>(kCellIdentifier);
    auto self = selfRef<OVCropsOperationView>();
    // Weak, because this view owns the grid and a strong link back would keep both alive.
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    addSubview(collectionView_);

    // Any tap hides the menu; a tap on an item still reaches the grid.
    auto tap = New<UITapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    Weak<OVCropsOperationView> weak = self;
    tap->addTarget(Weak<NSObject>(), [weak](UIGestureRecognizer&) {
        if (auto view = weak.lock()) view->hide();
    });
    addGestureRecognizer(tap);
}

// A row's 95 points are the 75-point item plus the 20-point line spacing or bottom inset below it;
// the leading 20 is the top inset. Seven items make ceil(7 / 4) = 2 rows, so 20 + 190 = 210. An
// empty list still gives 20.
CGFloat OVCropsOperationView::gridHeight(std::size_t items) {
    return kInset + kRowHeight * std::ceil(static_cast<double>(items) / 4.0);
}

void OVCropsOperationView::setDataArray(std::vector<Ref<OVCropsOperationModel>> items) {
    dataArray_ = std::move(items);
    collectionView_->reloadData();
    // The grid's height depends on the item count, so new items need a new layout pass as well as
    // a reload.
    setNeedsLayout();
}

void OVCropsOperationView::hide() { setHidden(true); }

void OVCropsOperationView::layoutSubviews() {
    AnimationView::layoutSubviews();
    collectionView_->setFrame(CGRect{0, 0, bounds().width(), gridHeight(dataArray_.size())});
}

NSInteger OVCropsOperationView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UICollectionViewCell> OVCropsOperationView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                     const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVCropsOperationCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    // A negative item number wraps to a huge index in the cast, so this one test covers both ends
    // of the range.
    if (index >= dataArray_.size()) return cell;
    const auto& item = dataArray_[index];
    cell->imageView()->setImage(UIImage_Orvyn::ovImageNamed(item->cellIcon));
    cell->titleLabel()->setText(item->cellName);
    cell->setAccessibilityLabel(item->cellName);
    // The count is read while a cell is being filled, and setNoReadCount only stores it. Set it
    // before setDataArray for the badge to appear with the new items.
    const bool badged = item->type == OVCropsOperationModel::kApplyList && noReadCount_ != 0;
    // Set both ways, since a reused cell may still show the badge of another item.
    cell->badge()->setHidden(!badged);
    if (badged) cell->badge()->setNoReadCount(noReadCount_);
    return cell;
}

std::optional<UIEdgeInsets> OVCropsOperationView::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                           UICollectionViewLayout&,
                                                                                           NSInteger) {
    return UIEdgeInsets{kInset, kInset, kInset, kInset};
}

void OVCropsOperationView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= dataArray_.size()) return;
    // Copied: the action may refill the menu.
    const auto action = dataArray_[index]->cellAction;
    // Calling an empty std::function throws, so an item without an action is skipped.
    if (action) action();
}
