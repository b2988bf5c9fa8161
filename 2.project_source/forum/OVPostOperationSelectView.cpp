/*
 * Shows a list of operation models as tiles in a collection view that it owns, feeds and listens
 * to. setDataArray swaps the models, reloads the tiles and asks for a layout pass, because the
 * band's height is computed from the number of models. A tap on a tile hides the sheet and then
 * runs the model's action; a tap elsewhere on the sheet hides it through the gesture recognizer.
 * Hiding just sets the hidden flag, so tiles and models stay in place.
 */
#include "forum/OVPostOperationSelectView.h"

#include "forum/OVOperationModel.h"
#include "forum/OVPostOperationSelectCell.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr const char* kOperationTileCellId = "OVPostOperationSelectCell";
constexpr CGFloat kOperationTileWidth = 55;
constexpr CGFloat kOperationTileHeight = 75;
constexpr CGFloat kOperationSheetInset = 20;
}  // namespace

void OVPostOperationSelectView::didInit() {
    OVView::didInit();
    addSubview(collectionView());
    Weak<OVPostOperationSelectView> weakSelf = selfRef<OVPostOperationSelectView>();
    auto tap = New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->hide();
    });
    // Tiles still get their own taps.
    tap->setCancelsTouchesInView(false);
    addGestureRecognizer(tap);
}

// Built on first use with an empty frame; layoutSubviews gives it its size.
Ref<UICollectionView> OVPostOperationSelectView::collectionView() {
    if (collectionView_) return collectionView_;
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSize{kOperationTileWidth, kOperationTileHeight});
    layout->setMinimumLineSpacing(20);
    // Exactly four tiles fit in a row at any phone width.
    layout->setMinimumInteritemSpacing((screenWidth - 4 * kOperationTileWidth - 2 * kOperationSheetInset) / 4 - 1);
    collectionView_ = New<UICollectionView>(CGRect{}, layout);
    collectionView_->setBackgroundColor(UIColor::colorWithWhite(0, 0.9));
    collectionView_->registerClass<OVPostOperationSelectCell>(kOperationTileCellId);
    // The collection view is a member, so its links back to this view are weak.
    auto self = selfRef<OVPostOperationSelectView>();
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(std::static_pointer_cast<UICollectionViewDataSource>(self)));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(std::static_pointer_cast<UICollectionViewDelegate>(self)));
    return collectionView_;
}

void OVPostOperationSelectView::setDataArray(std::vector<Ref<OVOperationModel>> models) {
    dataArray_ = std::move(models);
    collectionView()->reloadData();
    setNeedsLayout();
}

void OVPostOperationSelectView::hide() { setHidden(true); }

// The integer division gives the number of rows plus one. Five tiles: (5 + 7) / 4 = 3, and 3 * 95
// - 75 = 210, which is two rows of 75, one spacing of 20 and two insets of 20. No tiles give 20.
// The numbers depend on the tile height, line spacing and inset used above, so change them
// together.
CGFloat OVPostOperationSelectView::gridHeightForCount(std::size_t count) {
    return static_cast<CGFloat>((static_cast<long>(count) + 7) / 4 * 95 - 75);
}

void OVPostOperationSelectView::layoutSubviews() {
    OVView::layoutSubviews();
    collectionView()->setFrame(CGRect{0, 0, bounds().width(), gridHeightForCount(dataArray_.size())});
}

NSInteger OVPostOperationSelectView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UICollectionViewCell> OVPostOperationSelectView::collectionViewCellForItemAtIndexPath(UICollectionView& view,
                                                                                        const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVPostOperationSelectCell>(
        view.dequeueReusableCellWithReuseIdentifier(kOperationTileCellId, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (!cell || index >= dataArray_.size()) return cell;
    const auto& model = dataArray_[index];
    // Tiles are reused, so a model without an icon has to clear the image a former one left.
    cell->imageView()->setImage(model->cellIcon.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(model->cellIcon));
    cell->titleLabel()->setText(model->cellName);
    return cell;
}

std::optional<UIEdgeInsets> OVPostOperationSelectView::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                                 UICollectionViewLayout&,
                                                                                                 NSInteger) {
    return UIEdgeInsets{kOperationSheetInset, kOperationSheetInset, kOperationSheetInset, kOperationSheetInset};
}

// A position past the end does nothing, and a model without an action just closes the sheet. The
// gesture recognizer may call hide for the same tap, which merely sets the same flag again.
void OVPostOperationSelectView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= dataArray_.size()) return;
    // A copy: the action may replace the tiles. The sheet closes first, so
    // that whatever the action shows cannot keep it open.
    auto action = dataArray_[index]->cellAction;
    hide();
    if (action) action();
}
