/*
 * Builds the picker row once, at initialisation: the label sits in the middle and the arrow hangs
 * on the label's right edge, so a longer or shorter text moves the arrow along.
 */
#include "gamedata/record/views/OVPersonalServerPickerView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPersonalServerPickerView::didInit() {
    OVView::didInit();
    serverLabel_ = New<UILabel>();
    serverLabel_->setFont(UIFont::systemFontOfSize(16));
    serverLabel_->setTextColor(UIColor::whiteColor());
    arrowImg_ = New<UIImageView>(UIImage_OVTinted::tintedImageWithColor(
        UIImage_Orvyn::ovImageNamed("serverpicker"), UIColor_HexString::colorWithHexString("0x333333")));
    addSubview(serverLabel_);
    addSubview(arrowImg_);
    const auto self = selfRef<UIView>();
    // No width is given, so the label takes its text's width. It is centred by itself; the arrow
    // and its gap of 5 are not counted in.
    makeConstraints(serverLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.top().bottom().equalTo(self);
    });
    makeConstraints(arrowImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(serverLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(self);
    });
}
