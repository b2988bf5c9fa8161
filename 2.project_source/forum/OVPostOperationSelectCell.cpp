/*
 * Creates the icon, title and selection background once in didInit and places icon and title from
 * the cell's current size on each layout pass.
 */
#include "forum/OVPostOperationSelectCell.h"

#include "6_util/UIImage+OVTinted.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr CGFloat kOperationTileTitleHeight = 15;
}  // namespace

void OVPostOperationSelectCell::didInit() {
    UICollectionViewCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    auto selected = New<UIImageView>();
    selected->setImage(UIImage_OVTinted::createImageWithColor(UIColor::colorWithRed(19 / 255.0, 31 / 255.0, 47 / 255.0, 1)));
    setSelectedBackgroundView(selected);

    imageView_ = New<UIImageView>();
    imageView_->setContentMode(UIViewContentMode::Center);
    contentView()->addSubview(imageView_);
    titleLabel_ = New<UILabel>();
    titleLabel_->setTextColor(UIColor::whiteColor());
    titleLabel_->setFont(UIFont::systemFontOfSize(12));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(titleLabel_);
}

void OVPostOperationSelectCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // The icon's side is the tile's width and the title sticks to the bottom edge. In a 55 by 75
    // tile the icon covers 0 to 55 and the title 60 to 75, leaving 5 points between them; a tile
    // lower than 70 would make them overlap.
    imageView_->setFrame(CGRect{0, 0, b.width(), b.width()});
    titleLabel_->setFrame(CGRect{0, b.height() - kOperationTileTitleHeight, b.width(), kOperationTileTitleHeight});
}
