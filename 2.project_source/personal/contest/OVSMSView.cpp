/*
 * Fills the view with one button and drives its title from a repeating one-second timer. timer_
 * doubles as the running flag: startCountdown sets it and refuses a second start while it stands.
 * tick clears it when the count is spent, which allows the next start.
 */
#include "personal/contest/OVSMSView.h"

#include "6_util/UIColor+HexString.h"
#include "core/NSTimer.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVSMSView::OVSMSView(const CGRect& frame) : OVView(frame) {}

OVSMSView::~OVSMSView() {
    // The run loop holds a scheduled timer too, so dropping timer_ alone would leave it firing.
    if (timer_) timer_->invalidate();
}

void OVSMSView::didInit() {
    OVView::didInit();
    tipLabel_ = New<UILabel>();
    smsButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    smsButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("36a6fa"));
    smsButton_->setTintColor(UIColor::whiteColor());
    smsButton_->layer()->setCornerRadius(15);
    smsButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    smsButton_->setTitle("获取验证码", UIControlStateNormal);
    addSubview(smsButton_);
    makeConstraints(smsButton_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });
    Weak<OVSMSView> weak = weakSelf<OVSMSView>();
    smsButton_->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->startCountdown();
        },
        UIControlEventTouchUpInside);
}

void OVSMSView::startCountdown() {
    if (timer_) return;
    Weak<OVSMSView> weak = weakSelf<OVSMSView>();
    timer_ = NSTimer::scheduledTimer(1, true, [weak](NSTimer& timer) {
        if (auto self = weak.lock()) {
            self->tick();
        } else {
            timer.invalidate();
        }
    });
    // The first step is taken at once: the tap turns 60 into 59, and the 60th step, 59 seconds
    // later, reaches 0 and frees the button.
    tick();
    if (tapForVerificattion) tapForVerificattion();
}

void OVSMSView::tick() {
    counter_ -= 1;
    if (counter_ > 0) {
        smsButton_->setTitle("(" + std::to_string(counter_) + "s)重新获取", UIControlStateNormal);
        smsButton_->setUserInteractionEnabled(false);
        return;
    }
    smsButton_->setUserInteractionEnabled(true);
    if (timer_) timer_->invalidate();
    // Without this reset the guard in startCountdown would refuse the next tap.
    timer_.reset();
    smsButton_->setTitle("点击重新获取", UIControlStateNormal);
    counter_ = kCountdownSeconds;
}
