/*
 * Keeps the picked pictures and the add tile in one list and shows it as a row of reusable cells.
 * A tap on a tile goes either to the add block or, with its row, to the click block. A tap on a
 * badge comes back from the cell to deleteImageCell, which removes the picture, tells the host the
 * row and reloads. Since the add tile is the last entry, the row of a picture is also its index
 * among the picked ones.
 */
#include "community/editor/OVPostImageSelectView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVPostImageSelectCell.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

namespace {
constexpr const char* kImageSelectCellIdentifier = "cellIdentifier";
constexpr CGFloat kImageGridHeight = 150;
}  // namespace

OVPostImageSelectView::OVPostImageSelectView() : OVView(CGRect()) {}

Ref<UIImage> OVPostImageSelectView::addTileImage() {
    return UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_image_add.png"),
                                                  UIColor_HexString::colorWithHexString("0x767f87"));
}

void OVPostImageSelectView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    // The add tile is the last entry from here on; setSelectedImages and deleteImageCell keep it
    // there, and selectedImages relies on that when it drops the last entry.
    images_ = {addTileImage()};
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    // The height of 130 and the top inset of 20 fill the grid height of 150, so the tiles form a
    // single row.
    layout->setItemSize(CGSize{90, 130});
    layout->setSectionInset(UIEdgeInsets{20, 15, 0, 15});
    layout->setMinimumLineSpacing(5);
    layout->setMinimumInteritemSpacing(0);
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::clearColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setScrollsToTop(false);
    collectionView_->registerClass<OVPostImageSelectCell>(kImageSelectCellIdentifier);
    collectionView_->setDataSource(weakSelf<OVPostImageSelectView>());
    collectionView_->setDelegate(weakSelf<OVPostImageSelectView>());
    addSubview(collectionView_);
}

std::vector<Ref<UIImage>> OVPostImageSelectView::selectedImages() const {
    if (images_.size() <= 1) return {};
    return std::vector<Ref<UIImage>>(images_.begin(), images_.end() - 1);
}

// Expects the pictures without an add tile, which is appended here. None of the host's blocks is
// called, so the host may use this to push its own list into the panel.
void OVPostImageSelectView::setSelectedImages(const std::vector<Ref<UIImage>>& images) {
    images_ = images;
    images_.push_back(addTileImage());
    collectionView_->reloadData();
}

bool OVPostImageSelectView::isAddTileAtRow(NSInteger row) const {
    // With eight pictures the list has 9 entries and row 8 is the add tile. With nine it has 10,
    // so no row counts as the add tile and row 8 is an ordinary picture.
    return images_.size() <= kMaxImageTiles && row == static_cast<NSInteger>(images_.size()) - 1;
}

NSInteger OVPostImageSelectView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    // The cap hides the add tile once nine pictures are picked: 10 entries give 9 items. Pictures
    // past the ninth would stay in images_ without being shown.
    return static_cast<NSInteger>(std::min(images_.size(), kMaxImageTiles));
}

Ref<UICollectionViewCell> OVPostImageSelectView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                      const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVPostImageSelectCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kImageSelectCellIdentifier, indexPath));
    const auto row = indexPath.row();
    if (!cell || row < 0 || row >= static_cast<NSInteger>(images_.size())) return cell;
    cell->backImageView()->setImage(images_[static_cast<std::size_t>(row)]);
    cell->setAccessibilityIdentifier(isAddTileAtRow(row) ? "postImageAdd" : "");
    // Cells are reused, so both branches set the same three things; otherwise an add tile could
    // inherit a badge or a delete block from a picture.
    if (isAddTileAtRow(row)) {
        cell->deleteButton()->setHidden(true);
        cell->backImageView()->setContentMode(UIViewContentMode::ScaleToFill);
        cell->setDeleteImageCell(nullptr);
    } else {
        cell->deleteButton()->setHidden(false);
        cell->backImageView()->setContentMode(UIViewContentMode::ScaleAspectFill);
        // Weak because the panel holds the grid, the grid its cells and the cells this block; a
        // strong reference would close the circle.
        Weak<OVPostImageSelectView> weak = weakSelf<OVPostImageSelectView>();
        cell->setDeleteImageCell([weak](const Ref<OVPostImageSelectCell>& tapped) {
            if (auto grid = weak.lock()) grid->deleteImageCell(tapped);
        });
    }
    return cell;
}

void OVPostImageSelectView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    if (isAddTileAtRow(indexPath.row())) {
        if (addImageClickBlock_) addImageClickBlock_();
    } else if (clickImageAtIndex_) {
        clickImageAtIndex_(indexPath.row());
    }
}

void OVPostImageSelectView::deleteImageCell(const Ref<OVPostImageSelectCell>& cell) {
    if (!cell) return;
    // The row is looked up at the time of the tap, not stored in the block, because each deletion
    // moves the later pictures down by one.
    auto indexPath = collectionView_->indexPathForCell(*cell);
    if (!indexPath) return;
    const auto row = indexPath->row();
    // Never the add tile: it has no badge, and the index must name a picked item.
    if (row < 0 || row >= static_cast<NSInteger>(images_.size()) - 1) return;
    images_.erase(images_.begin() + row);
    // Called after the erase, so a host that reads selectedImages() here finds the picture gone,
    // while row is still its index before the deletion.
    if (deleteImageAtIndex_) deleteImageAtIndex_(row);
    collectionView_->reloadData();
}

void OVPostImageSelectView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    // Centres the grid 10 points above the middle of the panel: at a height of 216 the top is 108
    // - 10 - 75 = 23.
    collectionView_->setFrame(CGRect{0, b.size.height / 2 - 10 - kImageGridHeight / 2, b.size.width, kImageGridHeight});
}
