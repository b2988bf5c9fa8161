/*
 * Stacks a picture over a title band of fixed height, and the picture takes whatever the band
 * leaves. The page that sizes the tiles adds the same titleBandHeight, so a change of the band
 * does not alter the picture's proportions. Both views are made at the first request and kept,
 * which lets didInit and later callers share them.
 */
#include "gamedata/browser/pve/OVGameRPGCell.h"

#include "6_util/UIColor+HexString.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// Static, because tile sizes are worked out before there is a cell to ask.
CGFloat OVGameRPGCell::titleBandHeight() { return OVGameDeviceSizes::pick(15, 17, 19); }

const Ref<UIImageView>& OVGameRPGCell::imageView() {
    if (!imageView_) {
        imageView_ = New<UIImageView>();
        imageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    }
    return imageView_;
}

const Ref<UILabel>& OVGameRPGCell::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = New<UILabel>();
        titleLabel_->setBackgroundColor(UIColor::clearColor());
        titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
        titleLabel_->setFont(UIFont::systemFontOfSize(12));
        titleLabel_->setTextAlignment(NSTextAlignment::Center);
        titleLabel_->setNumberOfLines(1);
    }
    return titleLabel_;
}

void OVGameRPGCell::didInit() {
    UICollectionViewCell::didInit();
    const auto& content = contentView();
    auto picture = imageView();
    auto title = titleLabel();
    content->addSubview(picture);
    content->addSubview(title);
    // With a tile 86.5 points high and a band of 15, the picture gets 71.5.
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(titleBandHeight());
    });
    makeConstraints(picture, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(content);
        make.bottom().equalTo(title->layoutTop());
    });
}
