/*
 * Puts a tappable cover behind the popover and reapplies both frames whenever the container lays
 * out. A tap dismisses the presented controller.
 */
#include "list/popover/OVPopoverPresentationController.h"

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewController.h"

// UIKit calls this before the animation, so the popover is added after the cover and lies above
// it.
void OVPopoverPresentationController::presentationTransitionWillBegin() {
    auto container = containerView();
    if (!container) return;
    cover_ = UIButton::buttonWithType(UIButtonType::Custom);
    cover_->setFrame(container->bounds());
    cover_->setBackgroundColor(UIColor::colorWithWhite(0.8, 0.5));
    // A tap closes the popover; a finger moving over the cover (a drag that
    // began there) does not.
    Weak<OVPopoverPresentationController> weak = weakSelf<OVPopoverPresentationController>();
    cover_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer& tap) {
        auto self = weak.lock();
        if (self && tap.state() == UIGestureRecognizerState::Recognized) self->coverClick();
    }));
    container->addSubview(cover_);
}

void OVPopoverPresentationController::containerViewWillLayoutSubviews() {
    if (auto presented = presentedView()) presented->setFrame(presenterFram_);
    // The cover follows the container's bounds, for instance after a rotation; it is null if the
    // presentation began without a container.
    if (auto container = containerView(); container && cover_) cover_->setFrame(container->bounds());
}

void OVPopoverPresentationController::coverClick() {
    if (auto presented = presentedViewController()) presented->dismissViewControllerAnimated(true);
}
