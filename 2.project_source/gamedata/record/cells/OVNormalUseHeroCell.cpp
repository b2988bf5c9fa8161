/*
 * Lays out a picture with a caption below it when the tile is initialised; the owner fills both
 * through the accessors.
 */
#include "gamedata/record/cells/OVNormalUseHeroCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVNormalUseHeroCell::didInit() {
    UICollectionViewCell::didInit();
    auto content = contentView();
    imageView_ = New<UIImageView>();
    imageView_->layer()->setCornerRadius(5);
    imageView_->setClipsToBounds(true);
    label_ = New<UILabel>();
    label_->setFont(UIFont::systemFontOfSize(12));
    label_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    label_->setTextAlignment(NSTextAlignment::Center);
    // A caption wider than the tile is shrunk to fit.
    label_->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(imageView_);
    content->addSubview(label_);
    makeConstraints(imageView_, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(content);
        // Height follows the tile's width, so the caption gets what is left: a 60 by 80 tile has a
        // 60-point picture and 20 points of text.
        make.height().equalTo(imageView_->layoutWidth());
    });
    makeConstraints(label_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.top().equalTo(imageView_->layoutBottom());
    });
}
