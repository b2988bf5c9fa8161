#pragma once
// What a tab bar controller asks and tells its delegate when the user taps a
// tab (not when the app selects one in code).
class UITabBarController;
class UIViewController;

class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    // False keeps the current tab.
    virtual bool tabBarControllerShouldSelectViewController(UITabBarController& /*tabBarController*/,
                                                            UIViewController& /*viewController*/) {
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(UITabBarController& /*tabBarController*/,
                                                         UIViewController& /*viewController*/) {}
};
