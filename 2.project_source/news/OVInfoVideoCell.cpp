/*
 * Builds and fills the tile of the video grid. Subviews are created once in didInit, placed again
 * on each layout pass from the content view's width, and refilled whenever a model is set, so a
 * reused tile takes on its new item completely.
 */
#include "news/OVInfoVideoCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "news/OVInformationModel.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVInfoVideoCell);

void OVInfoVideoCell::didInit() {
    UICollectionViewCell::didInit();
    imgView_ = New<UIImageView>();
    imgView_->setClipsToBounds(true);
    infoLabel_ = New<UILabel>();
    infoLabel_->setNumberOfLines(2);
    infoLabel_->setContentMode(UIViewContentMode::Top);
    contentView()->addSubview(imgView_);
    contentView()->addSubview(infoLabel_);
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    infoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    infoLabel_->setFont(UIFont::systemFontOfSize(12));
}

void OVInfoVideoCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect content = contentView()->bounds();
    // Five points stay free on each side, and the clamp keeps a very narrow tile from getting a
    // negative width. A content width of 145 gives a picture of 135 by 75.6, so with no gap the
    // label starts at 80.6.
    const double width = std::max(0.0, content.width() - 10);
    imgView_->setFrame(CGRect{5, 5, width, width * 0.56});
    infoLabel_->setFrame(
        CGRect{labelInset_, imgView_->frame().maxY() + labelGap_, std::max(0.0, content.width() - labelInset_ - 5), 40});
}

void OVInfoVideoCell::setInformationModel(const Ref<OVInformationModel>& item) {
    informationModel_ = item;
    // A null item clears the tile to the placeholder and an empty title.
    fill(item ? item->newspic : std::string(), item ? item->newstitle : std::string());
}

void OVInfoVideoCell::fill(const std::string& pictureURL, const std::string& text) {
    UIImageView_WebCache::setImageWithURL(imgView_, pictureURL, UIImage_Orvyn::ovImageNamed(kPlaceholderImage));
    infoLabel_->setText(text);
}
