/*
 * Builds the views of one gift tile and fills them from a gift model. didInit creates the picture
 * and the labels once and ties their layout to the picture, so displayContentWithGiftModel has
 * just text, colour and image to replace when the cell shows another gift. The badge and charm
 * wording comes from OVGiftTexts.
 */
#include "social/gift/OVGiftItemCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetGiftModel.h"
#include "social/gift/OVGiftTexts.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVGiftItemCell::OVGiftItemCell(const CGRect& frame) : UICollectionViewCell(frame) {}
OVGiftItemCell::~OVGiftItemCell() = default;

void OVGiftItemCell::didInit() {
    UICollectionViewCell::didInit();
    auto content = contentView();
    imageView_ = New<UIImageView>();
    priceLabel_ = New<UILabel>();
    priceLabel_->setTextColor(UIColor::whiteColor());
    priceLabel_->setFont(UIFont::systemFontOfSize(15));
    priceLabel_->setTextAlignment(NSTextAlignment::Center);
    priceLabel_->layer()->setCornerRadius(2);
    // The corner radius rounds the badge's coloured background because the label clips to its
    // bounds.
    priceLabel_->setClipsToBounds(true);
    nameLabel_ = New<UILabel>();
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    nameLabel_->setFont(UIFont::systemFontOfSize(18));
    tipLabel_ = New<UILabel>();
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    tipLabel_->setFont(UIFont::systemFontOfSize(10));
    tipLabel_->setTextAlignment(NSTextAlignment::Right);
    infoLabel_ = New<UILabel>();
    infoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0xfb7027"));
    infoLabel_->setFont(UIFont::systemFontOfSize(15));
    infoLabel_->setAdjustsFontSizeToFitWidth(true);
    // Long charm text may shrink to 0.8 of its size, from 15 down to 12 points.
    infoLabel_->setMinimumScaleFactor(0.8);
    for (const auto& view : std::initializer_list<Ref<UIView>>{imageView_, priceLabel_, nameLabel_, tipLabel_,
                                                                infoLabel_}) {
        content->addSubview(view);
    }
    // The picture is square, so the tile's height follows its width: a 160 wide cell gives a 120
    // picture from 20 to 140, the name to 170 and the charm to 190. The cell therefore needs its
    // width plus 30 in height.
    makeConstraints(imageView_, [&](ConstraintMaker& make) {
        make.top().left().equalTo(20);
        make.right().equalTo(-20);
        make.height().equalTo(imageView_->layoutWidth());
    });
    makeConstraints(priceLabel_, [&](ConstraintMaker& make) {
        make.top().left().equalTo(imageView_);
        make.width().lessThanOrEqualTo(imageView_);
        make.height().equalTo(25);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(imageView_->layoutBottom());
        make.left().right().equalTo(imageView_);
        make.height().equalTo(30);
    });
    // Same top and sides as the name; the right alignment puts the tip at the other end of that
    // row.
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(imageView_->layoutBottom());
        make.left().right().equalTo(imageView_);
        make.height().equalTo(20);
    });
    makeConstraints(infoLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->layoutBottom());
        make.left().right().equalTo(imageView_);
        make.height().equalTo(20);
    });
}

// A null gift leaves the cell as it was.
void OVGiftItemCell::displayContentWithGiftModel(const Ref<OVTweetGiftModel>& gift) {
    if (!gift) return;
    UIImageView_WebCache::setImageWithURL(imageView_, gift->icon, UIImage_Orvyn::ovImageNamed("default_info_img"));
    nameLabel_->setText(gift->name);
    // A gift with a diamond price gets a blue badge, one without gets a red badge.
    priceLabel_->setBackgroundColor(UIColor_HexString::colorWithHexString(gift->diamond_num != 0 ? "0x0d94e9" : "0xe63333"));
    priceLabel_->setText(OVGiftTexts::priceBadge(*gift));
    infoLabel_->setAttributedText(OVGiftTexts::charmLine(*gift));
}
