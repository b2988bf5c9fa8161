#pragma once
// An animator of a presentation or dismissal (given by a transitioning
// delegate). It moves the views inside the transition's container view and
// calls completeTransition on the context when it is done, usually from the
// completion of a view animation of transitionDuration seconds.
#include "core/NSObject.h"

class UIViewControllerContextTransitioning;

class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(const Ref<UIViewControllerContextTransitioning>& context) = 0;
    virtual void animateTransition(const Ref<UIViewControllerContextTransitioning>& context) = 0;
    // After the transition ended (completed or not).
    virtual void animationEnded(bool /*transitionCompleted*/) {}
};
