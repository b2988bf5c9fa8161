/*
 * Shows two picture tiles side by side, computes the row height from the pictures and passes taps
 * to the owner's handlers. The views are made once in didInit; pictures and handlers come from
 * outside, and prepareForReuse drops them, so a reused cell must be given both again. The height
 * computation and layoutSubviews share the same 10 pt margins around and between the tiles and
 * must change together.
 */
#include "news/OVInfoMatchMenuCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVMatchAppMenuItemModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVInfoMatchMenuCell);

namespace {

// For a tile 145 pt wide, an 800 x 400 picture is 400 x 200 pt and shrinks to a height of 72.5,
// while a 200 x 100 one keeps its 50. A missing entry or picture counts as 0.
double menuTileFittedHeight(const Ref<OVMatchAppMenuItemModel>& entry, double tileWidth) {
    if (!entry || !entry->image) return 0;
    const double width = static_cast<double>(entry->image->width);
    double height = static_cast<double>(entry->image->height) * 0.5;
    // Pictures are drawn at scale 2; a wider one is scaled down to the tile.
    if (width * 0.5 > tileWidth) height *= 2 * tileWidth / width;
    return height;
}

}  // namespace

double OVInfoMatchMenuCell::cellHeightWithLeft(const Ref<OVMatchAppMenuItemModel>& left,
                                               const Ref<OVMatchAppMenuItemModel>& right) {
    // No cell exists yet when the height is asked for, so the screen width stands in: 320 pt gives
    // tiles of 145.
    const double tile = (UIScreen::mainScreen()->bounds().width() - 30) * 0.5;
    return std::max(menuTileFittedHeight(left, tile), menuTileFittedHeight(right, tile)) + 20;
}

Ref<UIImageView> OVInfoMatchMenuCell::makeTile(bool left) {
    auto tile = New<UIImageView>();
    tile->setContentMode(UIViewContentMode::ScaleAspectFit);
    // Image views ignore touches by default, so the tap recognizer would not fire without this.
    tile->setUserInteractionEnabled(true);
    Weak<OVInfoMatchMenuCell> weak = weakSelf<OVInfoMatchMenuCell>();
    tile->addGestureRecognizer(New<UITapGestureRecognizer>([weak, left](UIGestureRecognizer&) {
        auto self = weak.lock();
        if (!self) return;
        if (left) {
            self->tapLeft();
        } else {
            self->tapRight();
        }
    }));
    contentView()->addSubview(tile);
    return tile;
}

void OVInfoMatchMenuCell::didInit() {
    UITableViewCell::didInit();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    leftImageView_ = makeTile(true);
    rightImageView_ = makeTile(false);
    separator_ = New<UIView>();
    separator_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe0e0e0"));
    contentView()->addSubview(separator_);
}

void OVInfoMatchMenuCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // Clamped because a content view that has no size yet would give negative widths and heights.
    const double width = std::max(0.0, (b.width() - 30) / 2), height = std::max(0.0, b.height() - 20);
    leftImageView_->setFrame(CGRect{10, 10, width, height});
    rightImageView_->setFrame(CGRect{20 + width, 10, width, height});
    separator_->setFrame(CGRect{0, b.height() - 0.5, b.width(), 0.5});
}

void OVInfoMatchMenuCell::tapLeft() {
    // Calling an empty std::function throws, and the handler is empty until the owner sets it and
    // again after reuse.
    if (leftImageViewClick_) leftImageViewClick_();
}

void OVInfoMatchMenuCell::tapRight() {
    if (rightImageViewClick_) rightImageViewClick_();
}

void OVInfoMatchMenuCell::prepareForReuse() {
    UITableViewCell::prepareForReuse();
    // Loads are cancelled before the pictures are cleared; otherwise a late one could put the
    // former row's picture into the new row.
    UIImageView_WebCache::cancelCurrentImageLoad(leftImageView_);
    UIImageView_WebCache::cancelCurrentImageLoad(rightImageView_);
    leftImageView_->setImage(nullptr);
    rightImageView_->setImage(nullptr);
    leftImageView_->setAccessibilityLabel("");
    rightImageView_->setAccessibilityLabel("");
    leftImageViewClick_ = nullptr;
    rightImageViewClick_ = nullptr;
}
