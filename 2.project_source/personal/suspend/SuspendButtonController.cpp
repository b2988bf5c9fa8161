/*
 * Keeps one floating button and moves it between two states, resting inside the screen and tucked
 * behind the right edge. A touch-down goes to flagInteractive(), which restarts the short one-shot
 * timer, and that timer or the repeating idle one leads to moveToEdge(). The tucked state changes
 * only when an animation completes, and setSuspendButtonImage() picks the picture by it. Timer and
 * gesture closures hold the controller weakly, while animation closures hold it strongly and check
 * the button again, since releaseFloat() may run in between. The superview is shared by all
 * controllers behind a mutex.
 */
#include "personal/suspend/SuspendButtonController.h"

#include <mutex>

#include "core/NSTimer.h"
#include "uikit/ShapedButton.h"
#include "uikit/UIAnimatedImage.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {

std::mutex& suspendSuperViewMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold the mutex above. The slot is a strong reference, so it keeps the view alive
// until it is replaced or a controller is destroyed.
Ref<UIView>& suspendSuperViewSlot() {
    static Ref<UIView> view;
    return view;
}

}  // namespace

// Destroying any controller empties the shared slot, so a button made afterwards falls back to a
// window. The inner block ends the lock before the button is taken down.
SuspendButtonController::~SuspendButtonController() {
    {
        std::lock_guard lock(suspendSuperViewMutex());
        suspendSuperViewSlot() = nullptr;
    }
    releaseFloat();
}

void SuspendButtonController::setSuspendSuperView(const Ref<UIView>& view) {
    std::lock_guard lock(suspendSuperViewMutex());
    suspendSuperViewSlot() = view;
}

Ref<UIView> SuspendButtonController::suspendSuperView() {
    std::lock_guard lock(suspendSuperViewMutex());
    return suspendSuperViewSlot();
}

CGRect SuspendButtonController::applicationFrame() {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    // A 375 x 667 screen gives y 20 and height 647, so maxY() is still 667.
    return CGRect{screen.minX(), screen.minY() + kTopMargin, screen.width(), screen.height() - kTopMargin};
}

Ref<ShapedButton> SuspendButtonController::getFloatButton() {
    if (btnFloatT_) return btnFloatT_;
    // The data source has to be set before the first call, or the button starts without a picture.
    const auto image = imageWithMode(1, false);
    const CGRect area = applicationFrame();
    // On a 375 x 667 screen the frame starts at x = 375 - 63 - 6 = 306 and y = 667 / 3 * 2, about
    // 444.7.
    btnFloatT_ = New<ShapedButton>(
        CGRect{area.width() - kButtonSize - kEdgeMargin, area.maxY() / 3 * 2, kButtonSize, kButtonSize});
    // setHidden() may have been called before there was a button; the remembered flag is applied
    // here.
    btnFloatT_->setHidden(hidden_);
    btnFloatT_->setAccessibilityLabel("礼物");
    setSuspendButtonImage(image);

    // The controller owns the recognizer, so a strong capture in its closure would be a cycle that
    // keeps both alive.
    const Weak<SuspendButtonController> weak = weakSelf<SuspendButtonController>();
    panGestureT_ = New<UIPanGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        auto self = weak.lock();
        auto* pan = dynamic_cast<UIPanGestureRecognizer*>(&recognizer);
        if (self && pan) self->handlePanGesture(*pan);
    });
    panGestureT_->setMinimumNumberOfTouches(1);
    panGestureT_->setMaximumNumberOfTouches(1);
    btnFloatT_->addGestureRecognizer(panGestureT_);

    // The shared view wins, then the key window, then the first window. The window found is stored
    // so that later buttons use it too. No lock is held here because both accessors take the mutex
    // themselves and it is not recursive.
    auto holder = suspendSuperView();
    if (!holder) {
        auto app = UIApplication::sharedApplication();
        Ref<UIWindow> window = app->keyWindow();
        if (!window && !app->windows().empty()) window = app->windows().front();
        holder = window;
        if (holder) setSuspendSuperView(holder);
    }
    if (holder) holder->addSubview(btnFloatT_);
    btnFloatT_->addTarget(
        selfRef<SuspendButtonController>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->flagInteractive();
        },
        UIControlEventTouchDown);
    suspendEdgeNow_ = false;
    return btnFloatT_;
}

void SuspendButtonController::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (btnFloatT_) {
        btnFloatT_->setHidden(hidden);
        btnFloatT_->setNeedsDisplay();
    }
}

// An unchanged style returns early, so a running timer keeps its rhythm. Only style 1 starts the
// repeating timer; other values just stop it.
void SuspendButtonController::setSuspendButtonMoveToEdgeStyle(std::int64_t style) {
    if (style == moveToEdgeStyle_) return;
    moveToEdgeStyle_ = style;
    invalidateTimer();
    if (style != 1) return;
    const Weak<SuspendButtonController> weak = weakSelf<SuspendButtonController>();
    timerNoInteractive_ = NSTimer::scheduledTimer(kIdleInterval, true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->moveToEdge();
    });
}

bool SuspendButtonController::isIdleTimerRunning() const { return timerNoInteractive_ && timerNoInteractive_->isValid(); }

// The pointer stays set after the one-shot timer has fired, so its validity is asked as well.
bool SuspendButtonController::isTuckPending() const { return tuckTimer_ && tuckTimer_->isValid(); }

void SuspendButtonController::invalidateTimer() {
    if (timerNoInteractive_) timerNoInteractive_->invalidate();
    timerNoInteractive_ = nullptr;
}

void SuspendButtonController::cancelTuck() {
    if (tuckTimer_) tuckTimer_->invalidate();
    tuckTimer_ = nullptr;
}

// Cancelling first makes each touch restart the wait: touches at 0 s and 3 s give a single tuck at
// 8 s.
void SuspendButtonController::scheduleTuck() {
    cancelTuck();
    const Weak<SuspendButtonController> weak = weakSelf<SuspendButtonController>();
    tuckTimer_ = NSTimer::scheduledTimer(kTuckDelay, false, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->moveToEdge();
    });
}

// Returns null when the data source is gone or has no picture for the mode.
Ref<UIImage> SuspendButtonController::imageWithMode(std::int64_t mode, bool reverse) {
    auto source = dataSource_.lock();
    auto image = source ? source->suspendButtonControllerImage(*this, mode) : nullptr;
    // Coming out plays the tuck's frames backwards; a still picture stays as it is.
    auto animated = std::dynamic_pointer_cast<UIAnimatedImage>(image);
    if (reverse && animated) return animated->reversed();
    return image;
}

// While tucked, the argument is ignored and the mode 2 picture is used, which is why moveToEdge()
// can pass null. An animated picture must have at least one frame. Both control states get the
// same picture, so a press does not change it.
void SuspendButtonController::setSuspendButtonImage(const Ref<UIImage>& image) {
    if (!btnFloatT_) return;
    Ref<UIImage> shown = image;
    if (suspendEdgeNow_) {
        // Tucked, it rests on the tuck animation's last frame.
        shown = imageWithMode(2, false);
        if (auto animated = std::dynamic_pointer_cast<UIAnimatedImage>(shown)) shown = animated->images().back();
    }
    btnFloatT_->setImage(shown, UIControlStateNormal);
    btnFloatT_->setImage(shown, UIControlStateHighlighted);
}

void SuspendButtonController::moveToEdge() {
    if (!btnFloatT_) return;
    const auto image = imageWithMode(2, false);
    const CGFloat right = applicationFrame().width();
    const Ref<SuspendButtonController> self = selfRef<SuspendButtonController>();
    UIView::animateWithDuration(
        kAnimationDuration,
        [self, image, right] {
            if (!self->btnFloatT_) return;
            self->setSuspendButtonImage(image);
            // The centre lands on the screen's right edge, so 31.5 of the 63 points lie beyond it;
            // the height on screen is kept.
            self->btnFloatT_->setCenter(CGPoint{right, self->btnFloatT_->center().y});
        },
        [self](bool) {
            if (!self->btnFloatT_) return;
            // Set only now, so that the tuck picture passed in above can play during the move, and
            // set before the next call, which then chooses the resting frame.
            self->suspendEdgeNow_ = true;
            self->setSuspendButtonImage(nullptr);
        });
}

void SuspendButtonController::flagInteractive() {
    if (!btnFloatT_) return;
    if (suspendEdgeNow_) {
        const auto image = imageWithMode(2, true);
        // With a width of 375 this is 375 - 6 - 31.5 = 337.5, the same centre a new button starts
        // with.
        const CGFloat x = applicationFrame().width() - kEdgeMargin - btnFloatT_->bounds().width() / 2;
        const Ref<SuspendButtonController> self = selfRef<SuspendButtonController>();
        UIView::animateWithDuration(
            kAnimationDuration,
            [self, image, x] {
                if (!self->btnFloatT_) return;
                self->setSuspendButtonImage(image);
                self->btnFloatT_->setCenter(CGPoint{x, self->btnFloatT_->center().y});
            },
            [self](bool) {
                if (!self->btnFloatT_) return;
                // Cleared before the picture is set, or the tucked frame would replace the normal
                // one. Until this runs, 0.3 s after the touch, suspendEdgeNow() still reports the
                // button as tucked.
                self->suspendEdgeNow_ = false;
                self->setSuspendButtonImage(self->imageWithMode(0, false));
            });
        scheduleTuck();
        invalidateTimer();
        return;
    }
    invalidateTimer();
    scheduleTuck();
}

void SuspendButtonController::handlePanGesture(UIPanGestureRecognizer& recognizer) {
    if (!btnFloatT_) return;
    const CGRect area = applicationFrame();
    switch (recognizer.state()) {
        case UIGestureRecognizerState::Began:
            // The grab point is kept in the button's own coordinates, so later differences are
            // exactly how far the button lags behind the finger.
            dragStart_ = recognizer.locationInView(btnFloatT_);
            break;
        case UIGestureRecognizerState::Changed: {
            const CGPoint now = recognizer.locationInView(btnFloatT_);
            const CGPoint center = btnFloatT_->center();
            // Grabbed at (30, 30) with the finger now at (42, 25), the centre moves by +12 and -5.
            const CGPoint moved{center.x + now.x - dragStart_.x, center.y + now.y - dragStart_.y};
            const CGFloat halfWidth = btnFloatT_->bounds().width() / 2;
            const CGFloat halfHeight = btnFloatT_->bounds().height() / 2;
            // For a 375 x 667 screen the centre must stay strictly within 31.5 to 343.5 across and
            // 51.5 to 635.5 down. A step that leaves either range is dropped whole, not clamped.
            const bool insideX = moved.x > halfWidth && moved.x < area.maxX() - halfWidth;
            const bool insideY = moved.y > halfHeight + kTopMargin && moved.y < area.maxY() - halfHeight;
            if (insideX && insideY) btnFloatT_->setCenter(moved);
            break;
        }
        case UIGestureRecognizerState::Ended:
        // A cancelled drag snaps as well, so the button is not left in mid-screen.
        case UIGestureRecognizerState::Cancelled: {
            const CGRect frame = btnFloatT_->frame();
            // With a width of 375, a centre left of 187.5 snaps to x = 6; from 187.5 on it snaps
            // to 306.
            const CGFloat x = btnFloatT_->center().x < area.width() / 2 ? kEdgeMargin
                                                                         : area.width() - frame.width() - kEdgeMargin;
            const Ref<ShapedButton> button = btnFloatT_;
            UIView::animateWithDuration(kAnimationDuration, [button, frame, x] {
                button->setFrame(CGRect{x, frame.minY(), frame.width(), frame.height()});
            });
            break;
        }
        default:
            break;
    }
}

// May be called repeatedly and without a button; the timers are stopped in either case. It uses
// only the raw this pointer, so the destructor can call it.
void SuspendButtonController::releaseFloat() {
    if (btnFloatT_) {
        if (panGestureT_) btnFloatT_->removeGestureRecognizer(panGestureT_);
        btnFloatT_->removeTarget(this, UIControlEventTouchDown);
        btnFloatT_->removeFromSuperview();
        btnFloatT_ = nullptr;
    }
    panGestureT_ = nullptr;
    // The next button starts visible, whatever was set for this one.
    hidden_ = false;
    cancelTuck();
    invalidateTimer();
}
