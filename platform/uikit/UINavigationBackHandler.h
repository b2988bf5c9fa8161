#pragma once
// A screen that has a say before the navigation bar's back button or the back
// swipe pops it, e.g. a form with unsaved changes that asks first. Code that
// pops the screen itself is not asked.
class UIViewController;

class UINavigationBackHandler {
public:
    virtual ~UINavigationBackHandler() = default;
    // False keeps the screen on top; it may ask the person and pop itself later.
    virtual bool navigationShouldPopOnBackButton() = 0;

    // Whether a back gesture may pop the controller: true unless it is a
    // handler that refuses (a null controller may be popped).
    static bool shouldPop(UIViewController* controller);
};
