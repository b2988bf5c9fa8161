#pragma once
// A window: the top of a view tree, at a level among the application's
// windows, showing its root view controller's view. A window starts hidden;
// makeKeyAndVisible shows it and makes it the key window.
//
// The root controller appears while its window is visible: setting a root on
// a visible window makes the old root disappear and the new one appear
// (unanimated); showing or hiding the window makes the controllers on screen
// appear or disappear (setHidden overrides the view's).
//
// The window's tree has one layout engine, owned by the window as the tree's
// root: constraints of its views are solved in window coordinates.
#include "uikit/UIView.h"

class UIViewController;

using UIWindowLevel = CGFloat;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

class UIWindow : public UIView {
public:
    // As large as the main screen.
    UIWindow();
    explicit UIWindow(const CGRect& frame);

    bool isWindow() const override { return true; }
    // A window passes events on to the application.
    Ref<UIResponder> nextResponder() const override;

    Ref<UIViewController> rootViewController() const { return root_; }
    // Installs the controller's view filling the window (flexible width and
    // height) below everything else in the window.
    void setRootViewController(const Ref<UIViewController>& controller);

    UIWindowLevel windowLevel() const { return level_; }
    void setWindowLevel(UIWindowLevel level) { level_ = level; }

    void setHidden(bool hidden) override;
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    // The window of a view, when its top-most ancestor is a window.
    static Ref<UIWindow> windowOf(const UIView* view);

protected:
    void didInit() override;

private:
    Ref<UIViewController> root_;
    UIWindowLevel level_ = UIWindowLevelNormal;
};
