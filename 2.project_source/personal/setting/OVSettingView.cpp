/*
 * Draws a fixed-size button with a small red dot over it and hands taps to a weakly held delegate;
 * the dot stays hidden until setHasNoreadNew gets a positive count.
 */
#include "personal/setting/OVSettingView.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"

namespace {
constexpr CGFloat kSettingViewSide = 40;
constexpr CGFloat kSettingViewDot = 6;
}  // namespace

OVSettingView::OVSettingView() : OVView(CGRect{0, 0, kSettingViewSide, kSettingViewSide}) {}

void OVSettingView::didInit() {
    OVView::didInit();
    btn_ = UIButton::buttonWithType(UIButtonType::Custom);
    btn_->setFrame(CGRect{0, 0, kSettingViewSide, kSettingViewSide});
    btn_->setImage(UIImage_Orvyn::ovImageNamed("personal_setting"), UIControlStateNormal);
    btn_->setAccessibilityLabel("设置");
    const Weak<OVSettingView> weak = weakSelf<OVSettingView>();
    btn_->addTarget(
        selfRef<OVSettingView>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->settingClick();
        },
        UIControlEventTouchUpInside);
    addSubview(btn_);

    // The dot starts at x = 40 - 10 = 30 and y = 10 - 3 = 7, so its centre is at (33, 10). Its
    // corner radius of 3 is half its side, which makes it a circle; change both together. It is
    // added after the button so that it lies on top.
    tipView_ = New<UIView>(CGRect{kSettingViewSide - 10, 10 - kSettingViewDot / 2, kSettingViewDot, kSettingViewDot});
    tipView_->setBackgroundColor(UIColor::redColor());
    tipView_->layer()->setCornerRadius(3);
    tipView_->setHidden(true);
    addSubview(tipView_);
}

void OVSettingView::setHasNoreadNew(std::int64_t count) { tipView_->setHidden(count <= 0); }

void OVSettingView::settingClick() {
    if (auto delegate = delegate_.lock()) delegate->settingViewTap(*this);
}
