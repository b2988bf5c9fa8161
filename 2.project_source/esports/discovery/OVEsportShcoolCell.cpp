/*
 * Lays out a school row whose label and two buttons are created on first use and then kept.
 * setupLayout() adds them to the content view; after that the setters change just text and
 * visibility. A tap travels from the button through joinAction() or outAction() to the block the
 * page has set.
 */
#include "esports/discovery/OVEsportShcoolCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
constexpr double kSchoolButtonWidth = 65;
constexpr double kSchoolButtonHeight = 27;
}  // namespace

const Ref<UILabel>& OVEsportShcoolCell::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = New<UILabel>();
        nameLabel_->setFont(UIFont::systemFontOfSize(14));
        nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
        nameLabel_->setTextAlignment(NSTextAlignment::Left);
    }
    return nameLabel_;
}

Ref<UIButton> OVEsportShcoolCell::makeButton(const std::string& title) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
    button->setBackgroundColor(UIColor::whiteColor());
    button->layer()->setBorderWidth(0.5);
    button->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x333333"));
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    // Buttons start hidden, so a new row shows neither until setIsHasJoinThisSchoolCircle(false)
    // reveals the join button.
    button->setHidden(true);
    return button;
}

const Ref<UIButton>& OVEsportShcoolCell::joinbtn() {
    if (!joinbtn_) {
        joinbtn_ = makeButton("加入");
        // The cell owns the button and the button keeps this closure, so a strong reference here
        // would form a cycle and the cell would not be freed.
        const Weak<OVEsportShcoolCell> weak = weakSelf<OVEsportShcoolCell>();
        joinbtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->joinAction(); },
            UIControlEventTouchUpInside);
    }
    return joinbtn_;
}

const Ref<UIButton>& OVEsportShcoolCell::outBtn() {
    if (!outBtn_) {
        outBtn_ = makeButton("退出");
        const Weak<OVEsportShcoolCell> weak = weakSelf<OVEsportShcoolCell>();
        outBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->outAction(); },
            UIControlEventTouchUpInside);
    }
    return outBtn_;
}

void OVEsportShcoolCell::setupLayout() {
    const auto& content = contentView();
    content->addSubview(nameLabel());
    content->addSubview(joinbtn());
    content->addSubview(outBtn());
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.left().equalTo(content).offset(16);
        // The name stops 90 points from the right edge. The buttons take the strip from 85 to 20
        // points (20 + 65), which leaves a gap of 5.
        make.right().equalTo(content).offset(-90);
    });
    // Both buttons get the same frame, as setIsHasJoinThisSchoolCircle() never shows the two
    // together. The members are read directly, so the getters above must have run.
    for (const auto& button : {joinbtn_, outBtn_}) {
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.centerY().equalTo(content);
            make.right().equalTo(content).offset(-20);
            make.width().equalTo(kSchoolButtonWidth);
            make.height().equalTo(kSchoolButtonHeight);
        });
    }
}

void OVEsportShcoolCell::setName(const std::string& name) { nameLabel()->setText(name); }

void OVEsportShcoolCell::setIsHasJoinThisSchoolCircle(bool joined) {
    joinbtn()->setHidden(joined);
    outBtn()->setHidden(true);
}

void OVEsportShcoolCell::joinAction() {
    if (joinBlock_) joinBlock_();
}

void OVEsportShcoolCell::outAction() {
    if (outBlock_) outBlock_();
}
