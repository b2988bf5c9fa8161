/*
 * Builds a fixed placeholder with a localized message on top and, below it, a picture with a
 * second localized hint beside it. Nothing is filled in later; setupLayout sets the texts and the
 * image itself. The vertical sizes have to stay in step with getHeight, which reports a constant
 * and doesn't measure the views.
 */
#include "gamedata/record/cells/OVPersonalNoGainsCell.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPersonalNoGainsCell::setupLayout() {
    auto content = contentView();
    tipLabel_ = New<UILabel>();
    tipLabel_->setFont(UIFont::systemFontOfSize(12));
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x6f7881"));
    tipLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Gains_noRecentTip"));
    supTipLabel_ = New<UILabel>();
    supTipLabel_->setFont(UIFont::systemFontOfSize(12));
    supTipLabel_->setTextColor(UIColor::orangeColor());
    supTipLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Gains_goPlayTip"));
    tipImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_no_gains_play"));
    content->addSubview(tipLabel_);
    content->addSubview(tipImg_);
    content->addSubview(supTipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(10);
        make.right().equalTo(content).offset(-10);
        make.top().equalTo(content).offset(10);
        make.height().equalTo(20);
    });
    // The picture ends at 10 + 20 + 5 + 42 = 77 points, which leaves 8 of the 85 that getHeight
    // reports. Enlarging anything above it means raising that constant too.
    makeConstraints(tipImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(10);
        make.top().equalTo(tipLabel_->layoutBottom()).offset(5);
        make.size().equalTo(CGSize{36, 42});
    });
    makeConstraints(supTipLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(tipImg_->layoutRight()).offset(5);
        make.centerY().equalTo(tipImg_);
    });
}
