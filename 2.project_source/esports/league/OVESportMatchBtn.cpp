/*
 * Stacks a picture, a caption and a clear button to make one tappable picture button. The
 * constructor only stores its arguments; didInit builds the views from them, adding the button
 * last so that it lies on top and receives the taps.
 */
#include "esports/league/OVESportMatchBtn.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVESportMatchBtn::OVESportMatchBtn(const std::string& imageName, const std::string& title, std::function<void()> action)
    : OVView(CGRect{0, 0, kWidth, kHeight}), imageName_(imageName), title_(title), action_(std::move(action)) {}

void OVESportMatchBtn::didInit() {
    OVView::didInit();
    imgView_ = New<UIImageView>(bounds());
    imgView_->setImage(UIImage_Orvyn::ovImageNamed(imageName_));
    label_ = New<UILabel>(CGRect{0, 0, 59, 23});
    label_->setText(title_);
    label_->setTextColor(UIColor::whiteColor());
    label_->setTextAlignment(NSTextAlignment::Center);
    label_->setFont(UIFont::systemFontOfSize(16));
    button_ = UIButton::buttonWithType(UIButtonType::Custom);
    button_->setFrame(bounds());
    button_->setAccessibilityLabel(title_);
    // The closure takes a copy of the action, so it does not refer to this view; with an empty
    // action a tap does nothing.
    auto action = action_;
    button_->addTarget(
        Weak<NSObject>(), [action](UIControl&, UIEvent*) { if (action) action(); }, UIControlEventTouchUpInside);
    addSubview(imgView_);
    addSubview(label_);
    addSubview(button_);
}
