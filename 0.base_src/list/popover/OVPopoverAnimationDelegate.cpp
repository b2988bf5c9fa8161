/*
 * Runs the drop-down popover's transitions by serving as both transitioning delegate and animator.
 * Being asked for an animator fixes the direction: the request sets isPresented_, and
 * animateTransition later branches on that flag. The frame must be set before presenting, since
 * the presentation controller takes its own copy when it is made and the unfolding reads it again.
 */
#include "list/popover/OVPopoverAnimationDelegate.h"

#include "list/popover/OVPopoverPresentationController.h"
#include "uikit/UIView.h"
#include "uikit/UIViewControllerContextTransitioning.h"

Ref<UIViewControllerAnimatedTransitioning> OVPopoverAnimationDelegate::selfAsAnimator() {
    return std::static_pointer_cast<UIViewControllerAnimatedTransitioning>(selfRef<OVPopoverAnimationDelegate>());
}

// The frame is passed on by value, so a later setPresentedFrame does not move a popover already on
// screen.
Ref<UIPresentationController> OVPopoverAnimationDelegate::presentationControllerForPresentedViewController(
    const Ref<UIViewController>& presented, const Ref<UIViewController>& presenting, const Ref<UIViewController>&) {
    auto controller = New<OVPopoverPresentationController>(presented, presenting);
    controller->setPresenterFram(presentedFrame_);
    return controller;
}

Ref<UIViewControllerAnimatedTransitioning> OVPopoverAnimationDelegate::animationControllerForPresentedController(
    const Ref<UIViewController>&, const Ref<UIViewController>&, const Ref<UIViewController>&) {
    // Set before the animator is handed out, because animateTransition has no other record of the
    // direction. The callback therefore runs before the animation starts.
    isPresented_ = true;
    if (finishCallBack_) finishCallBack_(true);
    return selfAsAnimator();
}

Ref<UIViewControllerAnimatedTransitioning> OVPopoverAnimationDelegate::animationControllerForDismissedController(
    const Ref<UIViewController>&) {
    isPresented_ = false;
    if (finishCallBack_) finishCallBack_(false);
    return selfAsAnimator();
}

double OVPopoverAnimationDelegate::transitionDuration(const Ref<UIViewControllerContextTransitioning>&) {
    return kPopoverTransitionDuration;
}

void OVPopoverAnimationDelegate::animateTransition(const Ref<UIViewControllerContextTransitioning>& context) {
    if (isPresented_) {
        animationPresentedController(context);
    } else {
        animationDismissController(context);
    }
}

void OVPopoverAnimationDelegate::animationPresentedController(
    const Ref<UIViewControllerContextTransitioning>& context) {
    auto to = context->viewForKey(UITransitionContextToViewKey);
    if (!to) return;
    // Unfold from the middle of the top edge: the anchor moves there before
    // the frame is set, so that the popover stays at its frame.
    to->layer()->setAnchorPoint(CGPoint{0.5, 0});
    to->setFrame(presentedFrame_);
    context->containerView()->addSubview(to);
    // Scaled only after the frame is set, as a view's frame is not meaningful under a non-identity
    // transform.
    to->setTransform(CGAffineTransform::makeScale(1, 0));
    UIView::animateWithDuration(
        transitionDuration(context), [to] { to->setTransform(CGAffineTransform::identity()); },
        [context](bool) { context->completeTransition(true); });
}

void OVPopoverAnimationDelegate::animationDismissController(const Ref<UIViewControllerContextTransitioning>& context) {
    auto from = context->viewForKey(UITransitionContextFromViewKey);
    if (!from) {
        // UIKit waits for completeTransition, so the dismissal is ended even with no view to fold.
        context->completeTransition(true);
        return;
    }
    // The tiny height factor, 0.04 points for a 400-point popover, keeps the transform invertible,
    // which 0 would not.
    UIView::animateWithDuration(
        transitionDuration(context), [from] { from->setTransform(CGAffineTransform::makeScale(1, 0.0001)); },
        [from, context](bool) {
            from->removeFromSuperview();
            context->completeTransition(true);
        });
}
