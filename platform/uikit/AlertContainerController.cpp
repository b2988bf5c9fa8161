/*
 * Positions a card inside its container, keeps it clear of the keyboard and brings every dismissal
 * to one end. Keyboard notices, layout passes and a new top distance all lead to placeCard, which
 * works out the frame afresh from the stored values. hide and a dismissal started elsewhere,
 * noticed in viewDidDisappear, both finish in runDidDismiss. There dismissed_ keeps the block from
 * running twice, while hiding_ tells the two routes apart.
 */
#include "uikit/AlertContainerController.h"

#include <algorithm>

#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

namespace {
// The highest a card climbs above the keyboard: below the status bar.
constexpr CGFloat kAlertContainerTopMargin = 20;
}  // namespace

AlertContainerController::AlertContainerController(Ref<UIView> contentView, Style style)
    : CustomAlertController(std::move(contentView)), style_(style) {}

// runDidDismiss already unregisters after a dismissal; this covers a container that was never
// shown.
AlertContainerController::~AlertContainerController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void AlertContainerController::didInit() {
    CustomAlertController::didInit();
    // Weak, because an observer holding the container strongly could keep it from reaching the
    // destructor that unregisters it.
    const Weak<AlertContainerController> weak = selfRef<AlertContainerController>();
    NSNotificationCenter::defaultCenter().addObserver(
        this, UIKeyboardWillChangeFrameNotification, [weak](const NSNotification& note) {
            auto self = weak.lock();
            if (!self) return;
            self->keyboardWillChangeFrame(UIKeyboard::rectFromUserInfo(note.userInfo(), UIKeyboardFrameEndUserInfoKey));
        });
    NSNotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillHideNotification, [weak](const NSNotification&) {
        auto self = weak.lock();
        // An empty frame at the screen's bottom edge, which keyboardWillChangeFrame reads as
        // "keyboard down".
        if (self) self->keyboardWillChangeFrame(CGRect{{0, UIScreen::mainScreen()->bounds().size.height}, {0, 0}});
    });
    // The keyboard may be up already when the card comes.
    if (UIKeyboard::isVisible()) keyboardTop_ = UIKeyboard::frame().origin.y;
}

void AlertContainerController::setTopDistance(CGFloat distance) {
    topDistance_ = distance;
    // Does nothing until the view is loaded; the first layout pass then applies the stored
    // distance.
    placeCard();
}

void AlertContainerController::loadView() {
    CustomAlertController::loadView();
    const Weak<AlertContainerController> weak = selfRef<AlertContainerController>();
    auto tap = New<UITapGestureRecognizer>();
    tap->addTarget(weak, [weak](UIGestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->tapOutside(recognizer);
    });
    // Controls on the card keep their own touches.
    tap->setCancelsTouchesInView(false);
    // The recognizer sits on the whole container, so taps on the card arrive too and tapOutside
    // has to sort them out.
    view()->addGestureRecognizer(tap);
}

CGRect AlertContainerController::cardFrame() const {
    const auto& card = contentView();
    return card ? card->frame() : CGRect{};
}

void AlertContainerController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    placeCard();
}

// Changes the card's position and keeps its size. In a container 800 high, a card of 300 is
// centred at 250; a keyboard top at 500 gives the limit 500 - 10 - 300 = 190, so the card moves up
// to 190. A card of 480 would get the limit 10 and stops at the top margin of 20, giving up the
// gap.
void AlertContainerController::placeCard() {
    auto root = viewIfLoaded();
    const auto& card = contentView();
    if (!card || !root) return;
    const CGRect b = root->bounds();
    const CGSize size = card->bounds().size;
    CGFloat y = topDistance_ >= 0 ? topDistance_ : (b.size.height - size.height) / 2;
    if (keyboardTop_ >= 0) {
        // The keyboard's top in the container's coordinates (the container
        // covers the screen, so they are the screen's).
        const CGFloat limit = keyboardTop_ - kKeyboardGap - size.height;
        if (y > limit) y = std::max(kAlertContainerTopMargin, limit);
    }
    card->setFrame(CGRect{{b.origin.x + (b.size.width - size.width) / 2, b.origin.y + y}, size});
}

void AlertContainerController::keyboardWillChangeFrame(const CGRect& endFrame) {
    const CGFloat screenHeight = UIScreen::mainScreen()->bounds().size.height;
    // A frame starting at or below the screen's bottom edge is off screen: on a screen 800 high,
    // 500 is kept and 800 becomes -1.
    keyboardTop_ = endFrame.origin.y < screenHeight ? endFrame.origin.y : -1;
    placeCard();
}

void AlertContainerController::tapOutside(UIGestureRecognizer& recognizer) {
    if (!dismissesOnTapOutside_ || recognizer.state() != UIGestureRecognizerState::Recognized) return;
    const auto& card = contentView();
    auto root = viewIfLoaded();
    if (card && root) {
        // The point must be in the root view's coordinates, since the card's frame is too.
        const CGPoint point = recognizer.locationInView(root);
        const CGRect frame = card->frame();
        if (point.x >= frame.origin.x && point.x < frame.origin.x + frame.size.width && point.y >= frame.origin.y &&
            point.y < frame.origin.y + frame.size.height) {
            return;
        }
    }
    hide(true);
}

// When the container is already dismissed or not presented, the completion runs before this
// returns. Otherwise it is queued ahead of the hiding_ check, so that a second call's completion
// is kept although no second dismissal starts.
void AlertContainerController::hide(bool animated, std::function<void()> completion) {
    if (dismissed_ || !presentingViewController()) {
        if (completion) completion();
        return;
    }
    if (completion) hideCompletions_.push_back(std::move(completion));
    if (hiding_) return;
    hiding_ = true;
    // Keep the container alive until its dismissal has finished.
    auto self = selfRef<AlertContainerController>();
    dismissViewControllerAnimated(animated, [self] { self->runDidDismiss(); });
}

// With a presenter still set and no dismissal under way, the view has merely been covered, and
// nothing is reported.
void AlertContainerController::viewDidDisappear(bool animated) {
    CustomAlertController::viewDidDisappear(animated);
    if (hiding_) return;  // hide's own completion reports it
    // Dismissed by someone else (the presenter, a new root): report it once
    // the dismissal has finished, so that the next card can be presented.
    if (!isBeingDismissed() && presentingViewController()) return;
    const Weak<AlertContainerController> weak = selfRef<AlertContainerController>();
    RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->runDidDismiss();
    });
}

// May be entered twice for one dismissal. The first entry runs the block and then the waiting
// completions; a later one finds dismissed_ set and runs just the completions still queued.
void AlertContainerController::runDidDismiss() {
    if (dismissed_) {
        // hide()'s completion after viewDidDisappear already ran the block:
        // only the waiting completions are left.
    } else {
        // Set before the block runs, so a hide called from inside it completes at once instead of
        // dismissing again.
        dismissed_ = true;
        NSNotificationCenter::defaultCenter().removeObserver(this);
        if (auto block = std::move(didDismissBlock_)) {
            didDismissBlock_ = nullptr;
            block();
        }
    }
    hiding_ = false;
    // The list is emptied before the first completion runs, so a nested call cannot run one twice.
    auto completions = std::move(hideCompletions_);
    hideCompletions_.clear();
    for (auto& completion : completions) completion();
}

// Walks up from the view itself to the nearest ancestor whose controller is an
// AlertContainerController. Views with another controller or none are passed over, so a card with
// nested controllers still finds its container.
Ref<AlertContainerController> AlertContainerController::containerOf(const UIView& view) {
    for (Ref<UIView> current = std::const_pointer_cast<UIView>(view.selfRef<UIView>()); current;
         current = current->superview()) {
        if (auto container = std::dynamic_pointer_cast<AlertContainerController>(current->viewDelegateController())) {
            return container;
        }
    }
    return nullptr;
}

bool AlertContainerController::hideContainerOf(const UIView& view, bool animated, std::function<void()> completion) {
    auto container = containerOf(view);
    // The completion is dropped here, not run: a caller that gets false must carry on by itself.
    if (!container) return false;
    container->hide(animated, std::move(completion));
    return true;
}
