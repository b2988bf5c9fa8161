#pragma once
// The hook through which a presented controller may supply its own
// transition. The platform stand-in stores it and asks it whether it offers
// animators; the transition itself always runs the standard timing.
class UIViewController;

class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;
    // True when the delegate animates the presentation / dismissal itself.
    virtual bool providesPresentationAnimator(UIViewController& /*presented*/, UIViewController& /*presenting*/) {
        return false;
    }
    virtual bool providesDismissalAnimator(UIViewController& /*dismissed*/) { return false; }
};
