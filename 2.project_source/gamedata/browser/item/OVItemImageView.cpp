/*
 * Stacks a picture, a price line and a name line into one tile, laid out from the bottom up. The
 * two text lines have fixed heights and the picture takes what is left: in a tile 100 high, 25 go
 * to the name, 15 to the price and 60 to the picture.
 */
#include "gamedata/browser/item/OVItemImageView.h"

#include "6_util/UIColor+HexString.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVItemImageView::didInit() {
    UIView::didInit();
    auto self = selfRef<UIView>();
    imgView_ = New<UIImageView>();
    imgView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    moneyLabel_ = New<UILabel>();
    moneyLabel_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    nameLabel_ = New<UILabel>();
    for (const auto& label : {moneyLabel_, nameLabel_}) {
        label->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
        label->setTextAlignment(NSTextAlignment::Center);
        // Long names and prices shrink to fit the tile's width instead of being cut off.
        label->setAdjustsFontSizeToFitWidth(true);
    }
    nameLabel_->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(12, 14, 14)));
    // The views are added before the constraints are made, because a constraint needs both views
    // in one hierarchy.
    addSubview(imgView_);
    addSubview(moneyLabel_);
    addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(25);
    });
    makeConstraints(moneyLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.bottom().equalTo(nameLabel_->layoutTop());
        make.height().equalTo(15);
    });
    makeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(self);
        make.bottom().equalTo(moneyLabel_->layoutTop());
    });
}

// Replaces the name's size chosen in didInit and gives both lines the same size.
void OVItemImageView::setFontSize(double size) {
    moneyLabel_->setFont(UIFont::systemFontOfSize(size));
    nameLabel_->setFont(UIFont::systemFontOfSize(size));
}
