/*
 * Builds a bar with two drop-down buttons and a switch, and turns taps into calls of the owner's
 * blocks. didInit creates and places the buttons and routes each touch to its tap method, which
 * updates the selection first and calls the block afterwards. The buttons' selected flags are the
 * only record of what is open, so the setters and the tap methods work on the same state.
 */
#include "esports/amateur/OVEsportMatchFoundHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
// The switch shows what a tap brings up.
void labelStatuButton(const Ref<UIButton>& button) {
    // The label is a snapshot of the selection, so this has to run again after each change of it.
    // Unselected, the switch reads "地图"; selected, it reads "列表".
    button->setAccessibilityLabel(button->isSelected() ? "列表" : "地图");
}

// Captures the view weakly, because the view owns the button and a strong capture in the button's
// handler would keep both alive. Once the view is gone, a touch does nothing.
void onTouchUp(const Ref<UIButton>& button, Weak<OVEsportMatchFoundHeaderView> weak,
               void (OVEsportMatchFoundHeaderView::*action)()) {
    button->addTarget(
        Weak<NSObject>(weak),
        [weak, action](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) ((*self).*action)();
        },
        UIControlEventTouchUpInside);
}
}  // namespace

// The arrow follows the selected flag through the two state images, so opening or closing a list
// needs no image change elsewhere. The button is added to the view here because the constraints
// made later need it in place.
Ref<UIButton> OVEsportMatchFoundHeaderView::makeDropDownButton() {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x666666"), UIControlStateNormal);
    button->setImage(UIImage_Orvyn::ovImageNamed("match_found_header_arrow_down.png"), UIControlStateNormal);
    button->setImage(UIImage_Orvyn::ovImageNamed("match_found_header_arrow_up.png"), UIControlStateSelected);
    addSubview(button);
    return button;
}

void OVEsportMatchFoundHeaderView::didInit() {
    OVView::didInit();
    firstBtn_ = makeDropDownButton();
    secondBtn_ = makeDropDownButton();
    statuBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    statuBtn_->setImage(UIImage_Orvyn::ovImageNamed("match_found_header_map.png"), UIControlStateNormal);
    statuBtn_->setImage(UIImage_Orvyn::ovImageNamed("match_found_header_list.png"), UIControlStateSelected);
    labelStatuButton(statuBtn_);
    addSubview(statuBtn_);

    makeConstraints(firstBtn_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(0);
    });
    // Tied to the first button's right edge, so the second button moves when the first title
    // changes width.
    makeConstraints(secondBtn_, [&](ConstraintMaker& make) {
        make.left().equalTo(firstBtn_->layoutRight()).offset(20);
        make.centerY().equalTo(0);
    });
    makeConstraints(statuBtn_, [&](ConstraintMaker& make) {
        make.right().equalTo(-10);
        make.centerY().equalTo(0);
    });

    const Weak<OVEsportMatchFoundHeaderView> weak = weakSelf<OVEsportMatchFoundHeaderView>();
    onTouchUp(firstBtn_, weak, &OVEsportMatchFoundHeaderView::firstBtnTap);
    onTouchUp(secondBtn_, weak, &OVEsportMatchFoundHeaderView::secondBtnTap);
    onTouchUp(statuBtn_, weak, &OVEsportMatchFoundHeaderView::statuBtnTap);
}

// Swaps image and title by shifting each with opposite left and right insets, which moves it
// without changing its size. With a title 30 wide and an image 8 wide, the image moves right by 31
// and the title left by 9, leaving a gap of 2 between them. A button without an image counts as
// image width 0.
void OVEsportMatchFoundHeaderView::changedButtonImageTitlePosition(const Ref<UIButton>& button) {
    button->titleLabel()->setBackgroundColor(button->backgroundColor());
    button->imageView()->setBackgroundColor(button->backgroundColor());
    const CGFloat w = button->titleLabel()->intrinsicContentSize().width;
    const Ref<UIImage> image = button->currentImage();
    const CGFloat v = image ? image->size().width : 0;
    button->setImageEdgeInsets(UIEdgeInsets{0, w + 1, 0, -(w + 1)});
    button->setTitleEdgeInsets(UIEdgeInsets{0, -(v + 1), 0, v + 1});
}

void OVEsportMatchFoundHeaderView::setFirstBtnTitle(const std::string& title) {
    firstBtn_->setTitle(title, UIControlStateNormal);
    // The insets are computed from the title's width, so they have to be worked out again after
    // each new title.
    changedButtonImageTitlePosition(firstBtn_);
}

void OVEsportMatchFoundHeaderView::setSecondBtnTitle(const std::string& title) {
    secondBtn_->setTitle(title, UIControlStateNormal);
    changedButtonImageTitlePosition(secondBtn_);
}

void OVEsportMatchFoundHeaderView::setFirstBtnSelected(bool selected) { firstBtn_->setSelected(selected); }

void OVEsportMatchFoundHeaderView::setSecondBtnSelected(bool selected) { secondBtn_->setSelected(selected); }

void OVEsportMatchFoundHeaderView::setStatuBtnSelected(bool selected) {
    statuBtn_->setSelected(selected);
    labelStatuButton(statuBtn_);
}

// Closes the other list before toggling its own, so the owner hears the closing first. If the
// second list is open and the first button is tapped, secondBtnClick(false) runs and then
// firtBtnClick(true). A second tap on the first button gives only firtBtnClick(false).
void OVEsportMatchFoundHeaderView::firstBtnTap() {
    if (secondBtn_->isSelected()) {
        secondBtn_->setSelected(false);
        if (secondBtnClick) secondBtnClick(false);
    }
    firstBtn_->setSelected(!firstBtn_->isSelected());
    if (firtBtnClick) firtBtnClick(firstBtn_->isSelected());
}

// Mirror of firstBtnTap; the two must stay symmetrical, or both lists could be open at once.
void OVEsportMatchFoundHeaderView::secondBtnTap() {
    if (firstBtn_->isSelected()) {
        firstBtn_->setSelected(false);
        if (firtBtnClick) firtBtnClick(false);
    }
    secondBtn_->setSelected(!secondBtn_->isSelected());
    if (secondBtnClick) secondBtnClick(secondBtn_->isSelected());
}

void OVEsportMatchFoundHeaderView::statuBtnTap() {
    // Goes through the setter so that the accessibility label changes along with the image.
    setStatuBtnSelected(!statuBtn_->isSelected());
    if (statuBtnClick) statuBtnClick(statuBtn_->isSelected());
}
