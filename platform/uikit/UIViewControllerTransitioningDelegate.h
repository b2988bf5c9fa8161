#pragma once
// The hook through which a presented controller supplies its own
// presentation: a presentation controller (for the Custom and Popover
// styles) and animators for the presentation and the dismissal. Everything
// defaults to the standard presentation. The delegate is held weakly by the
// controller, as on the platform.
#include "core/NSObject.h"

class UIViewController;
class UIPresentationController;
class UIViewControllerAnimatedTransitioning;

class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;

    // The animator of an animated presentation; null: the standard timing.
    // `presenting` is the controller that will present (the top-most ancestor
    // of `source`, the controller presentViewController was called on).
    virtual Ref<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const Ref<UIViewController>& /*presented*/, const Ref<UIViewController>& /*presenting*/,
        const Ref<UIViewController>& /*source*/) {
        return nullptr;
    }
    // The animator of an animated dismissal; null: the standard timing.
    virtual Ref<UIViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const Ref<UIViewController>& /*dismissed*/) {
        return nullptr;
    }
    // The presentation controller of a Custom (or Popover) presentation;
    // null: a plain UIPresentationController for Custom, the standard
    // presentation for Popover.
    virtual Ref<UIPresentationController> presentationControllerForPresentedViewController(
        const Ref<UIViewController>& /*presented*/, const Ref<UIViewController>& /*presenting*/,
        const Ref<UIViewController>& /*source*/) {
        return nullptr;
    }

    // Earlier queries, kept for callers written against them; the platform
    // no longer asks them (the animator methods above decide).
    virtual bool providesPresentationAnimator(UIViewController& /*presented*/, UIViewController& /*presenting*/) {
        return false;
    }
    virtual bool providesDismissalAnimator(UIViewController& /*dismissed*/) { return false; }
};
