/*
 * Builds a row of a name and a status button and hands the button's taps to one stored closure.
 * setupLayout has to run before setCollegs or hideStatusBtn, since both work on the views it
 * creates. The closure may be set, replaced or left out at any time.
 */
#include "personal/contest/OVCollegsCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVCollegsCell::setupLayout() {
    const auto& content = contentView();
    content->setBackgroundColor(UIColor::whiteColor());
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(14));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("000000"));
    content->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.centerY().equalTo(content);
    });
    statusButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    statusButton_->setTitleColor(UIColor_HexString::colorWithHexString("999999"), UIControlStateNormal);
    statusButton_->layer()->setBorderWidth(2);
    statusButton_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("999999"));
    statusButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    // The cell owns the button and the button keeps the closure, so a strong reference would hold
    // the cell for good.
    const Weak<OVCollegsCell> weak = weakSelf<OVCollegsCell>();
    statusButton_->addTarget(
        weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->statusClick(); },
        UIControlEventTouchUpInside);
    content->addSubview(statusButton_);
    makeConstraints(statusButton_, [&](ConstraintMaker& make) {
        // A height of 28 from 10 down puts the bottom edge at 48, so the row needs at least that
        // much.
        make.top().equalTo(content).offset(10);
        make.right().equalTo(content).offset(-10);
        make.width().equalTo(80);
        make.height().equalTo(28);
    });
}

void OVCollegsCell::setCollegs(const std::string& name) { nameLabel_->setText(name); }

void OVCollegsCell::hideStatusBtn(bool hidden) { statusButton_->setHidden(hidden); }

void OVCollegsCell::statusClick() {
    if (supplyForCircle_) supplyForCircle_();
}
