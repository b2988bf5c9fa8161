/*
 * Stretches a picture over the content view, without keeping its proportions, and refits the image
 * view to those bounds at each layout pass.
 */
#include "uikit/CarouselCell.h"

#include "uikit/UIImageView.h"

void CarouselCell::didInit() {
    UICollectionViewCell::didInit();
    imageView_ = New<UIImageView>(contentView()->bounds());
    imageView_->setContentMode(UIViewContentMode::ScaleToFill);
    imageView_->setClipsToBounds(true);
    contentView()->addSubview(imageView_);
}

void CarouselCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    imageView_->setFrame(contentView()->bounds());
}
