/*
 * Builds the advertisement view and counts it down with a repeating one-second timer. The end of
 * the countdown and the skip button share one path, skipButtonClicked, while a tap on the picture
 * takes imageClicked. Both stop the timer before running their block and remove the view last. The
 * picture is not loaded here: the host fills loadingImageView.
 */
#include "welcome/OVLoadingView.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/NSTimer.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OVLoadingView::OVLoadingView(const CGRect& frame) : UIView(frame) {}

OVLoadingView::~OVLoadingView() {
    if (timer_) timer_->invalidate();
}

void OVLoadingView::didInit() {
    UIView::didInit();
    // Subviews of this view hold the closures below, so a strong capture would form a cycle and
    // the destructor would never run.
    Weak<OVLoadingView> weak = selfRef<OVLoadingView>();

    loadingImageView_ = New<UIImageView>();
    loadingImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    loadingImageView_->setClipsToBounds(true);
    // UIImageView ignores touches by default, and the tap recognizer would not fire without this.
    loadingImageView_->setUserInteractionEnabled(true);
    loadingImageView_->setAccessibilityLabel("广告");
    auto tap = New<UITapGestureRecognizer>();
    tap->addTarget(weak, [weak](UIGestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (self && recognizer.state() == UIGestureRecognizerState::Recognized) self->imageClicked();
    });
    loadingImageView_->addGestureRecognizer(tap);
    addSubview(loadingImageView_);

    timeLabel_ = New<UILabel>();
    timeLabel_->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    timeLabel_->setTextColor(UIColor::whiteColor());
    timeLabel_->setFont(UIFont::systemFontOfSize(15));
    timeLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(timeLabel_);

    skipButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    skipButton_->layer()->setBorderColor(UIColor::whiteColor());
    skipButton_->layer()->setBorderWidth(1);
    skipButton_->setTitle(NSBundle_Orvyn::ovLocalizedString("skip"), UIControlStateNormal);
    skipButton_->addTarget(
        selfRef<OVLoadingView>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->skipButtonClicked();
        },
        UIControlEventTouchUpInside);
    addSubview(skipButton_);

    times_ = kCountdownSeconds;
    showTimes();
    // The run loop holds the timer and the view the timer; the timer only
    // points back, so a view that leaves the screen early goes, and its
    // destructor stops the countdown.
    timer_ = NSTimer::scheduledTimer(1.0, true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->timeMethod();
    });
}

void OVLoadingView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().width();
    const CGFloat h = bounds().height();
    loadingImageView_->setFrame(CGRect{0, 0, w, h});
    // Both right edges lie 20 points inside the view: at a width of 375 the label spans 315 to 355
    // and the button 305 to 355.
    timeLabel_->setFrame(CGRect{w - 60, 30, 40, 20});
    skipButton_->setFrame(CGRect{w - 70, h - 50, 50, 30});
}

void OVLoadingView::showTimes() { timeLabel_->setText(std::to_string(times_) + "s"); }

void OVLoadingView::timeMethod() {
    --times_;
    // Zero is not displayed: the tick that takes times_ from 1 to 0 ends the view instead.
    if (times_ <= 0) {
        skipButtonClicked();
    } else {
        showTimes();
    }
}

void OVLoadingView::stopTimer() {
    // Emptying the member first means that a later call, or the destructor, finds no timer left to
    // invalidate.
    auto timer = std::move(timer_);
    if (timer) timer->invalidate();
}

void OVLoadingView::skipButtonClicked() {
    // The block or the removal may drop the last outside reference; this one keeps the view alive
    // until the method returns.
    auto keepAlive = selfRef<OVLoadingView>();
    stopTimer();
    if (skipBlock_) skipBlock_();
    removeFromSuperview();
}

void OVLoadingView::imageClicked() {
    auto keepAlive = selfRef<OVLoadingView>();
    stopTimer();
    if (imageClickBlock_) imageClickBlock_();
    removeFromSuperview();
}
