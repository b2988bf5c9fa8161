#pragma once
// What a navigation controller tells its delegate around showing a
// controller (push, pop, replacing the stack).
class UINavigationController;
class UIViewController;

class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewController(UINavigationController& /*navigationController*/,
                                                            UIViewController& /*viewController*/,
                                                            bool /*animated*/) {}
    virtual void navigationControllerDidShowViewController(UINavigationController& /*navigationController*/,
                                                           UIViewController& /*viewController*/,
                                                           bool /*animated*/) {}
};
