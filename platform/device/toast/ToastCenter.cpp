/*
 * Shows posted messages one at a time: showNext takes the front of the queue, builds the box and
 * starts a timer; dismissCurrent fades the box, and the end of the fade clears the state and calls
 * showNext again. toastView_ stays set until the fade ends, which makes a message posted meanwhile
 * wait. The timer and the fade hold the centre weakly, so neither keeps a replaced one alive.
 */
#include "device/toast/ToastCenter.h"

#include <algorithm>

#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

namespace {
Ref<ToastCenter>& slot() {
    static Ref<ToastCenter> center = New<ToastCenter>();
    return center;
}
}  // namespace

Ref<ToastCenter> ToastCenter::defaultCenter() { return slot(); }

void ToastCenter::resetForTesting() { slot() = New<ToastCenter>(); }

ToastCenter::~ToastCenter() {
    if (timer_) RunLoop::main().cancel(timer_);
    if (toastView_) toastView_->removeFromSuperview();
}

void ToastCenter::postAlertWithMessage(const std::string& message) {
    posted_.push_back(message);
    queue_.push_back(message);
    if (current_.empty() && !toastView_) showNext();
}

std::string ToastCenter::currentMessage() const { return current_; }

void ToastCenter::showNext() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    while (!queue_.empty() && !window) queue_.pop_front();  // nowhere to show them
    if (queue_.empty()) return;
    current_ = queue_.front();
    queue_.pop_front();

    const CGRect bounds = window->bounds();
    // In a window 320 wide the text gets at most 320 - 40 - 20 = 260, and the box 280; the clamp
    // keeps a very narrow window from giving a negative width.
    const CGFloat maxTextWidth = std::max<CGFloat>(0, bounds.size.width - kMaxWidthMargin - 2 * kPadding);
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(UIColor::whiteColor());
    label->setNumberOfLines(0);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(current_);
    const CGSize textSize = label->sizeThatFits(CGSize{maxTextWidth, 1e6});
    label->setFrame(CGRect{kPadding, kPadding, textSize.width, textSize.height});

    const CGSize boxSize{textSize.width + 2 * kPadding, textSize.height + 2 * kPadding};
    // The box's middle sits at 80% of the height: 40 high in a window of 480, it starts at 384 -
    // 20 = 364.
    toastView_ = New<UIView>(CGRect{(bounds.size.width - boxSize.width) / 2, bounds.size.height * 0.8 - boxSize.height / 2,
                                    boxSize.width, boxSize.height});
    toastView_->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
    toastView_->layer()->setCornerRadius(5);
    toastView_->setUserInteractionEnabled(false);
    toastView_->setAccessibilityIdentifier("toast");
    toastView_->addSubview(label);
    window->addSubview(toastView_);

    Weak<ToastCenter> weak = selfRef<ToastCenter>();
    timer_ = RunLoop::main().postAfter(kShowDuration, [weak] {
        if (auto self = weak.lock()) self->dismissCurrent();
    });
}

void ToastCenter::dismissCurrent() {
    timer_ = 0;
    auto view = toastView_;
    Weak<ToastCenter> weak = selfRef<ToastCenter>();
    UIView::animateWithDuration(
        kFadeDuration, [view] { view->setAlpha(0); },
        [weak, view](bool) {
            // Done before the lock, so the box leaves the window even when the centre is gone.
            view->removeFromSuperview();
            auto self = weak.lock();
            if (!self || self->toastView_ != view) return;
            self->toastView_ = nullptr;
            self->current_.clear();
            self->showNext();
        });
}
