/*
 * Builds the hero icon tile: one image view that fills the cell and follows its size.
 */
#include "gamedata/browser/skins/OVHasHeroCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIImageView.h"

void OVHasHeroCell::didInit() {
    UICollectionViewCell::didInit();
    imgView_ = New<UIImageView>(bounds());
    imgView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    imgView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xd8d8d8"));
    // Half of a 50-point side, so a tile that size becomes a full circle.
    imgView_->layer()->setCornerRadius(25);
    imgView_->setClipsToBounds(true);
    contentView()->addSubview(imgView_);
}
