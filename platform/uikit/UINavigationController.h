#pragma once
// A stack of controllers under a navigation bar. The top controller's view
// fills the container below the bar (status bar 20 pt + bar 44 pt), or the
// whole container when the bar is hidden, or when the bar is translucent and
// the controller's edgesForExtendedLayout include the top edge.
//
// Push, pop and replacing the stack follow the appearance order described in
// UIViewController.h. Children are added at the start of a push and get
// didMoveToParentViewController when it ends; popped controllers get
// willMoveToParentViewController(null) at the start and leave at the end.
// While the controller itself is not on screen, changes complete at once.
#include <vector>

#include "uikit/UIViewController.h"

class UINavigationBar;
class UINavigationControllerDelegate;
class UIGestureRecognizer;

class UINavigationController : public UIViewController {
public:
    UINavigationController();
    explicit UINavigationController(Ref<UIViewController> rootViewController);

    const std::vector<Ref<UIViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<Ref<UIViewController>> controllers, bool animated = false);
    Ref<UIViewController> topViewController() const;
    // The top controller, or what it (or this controller) presents.
    Ref<UIViewController> visibleViewController() const;

    // A controller already in a stack (or a child elsewhere) is ignored.
    void pushViewController(const Ref<UIViewController>& controller, bool animated);
    // Null when only the root is left.
    Ref<UIViewController> popViewControllerAnimated(bool animated);
    // The popped controllers, bottom first; empty when `controller` is not in
    // the stack or already on top.
    std::vector<Ref<UIViewController>> popToViewController(const Ref<UIViewController>& controller, bool animated);
    std::vector<Ref<UIViewController>> popToRootViewControllerAnimated(bool animated);

    Ref<UINavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false);

    Ref<UINavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const Ref<UINavigationControllerDelegate>& delegate) { delegate_ = delegate; }

    // Exists for its enabled flag and delegate; the edge-swipe pop itself is
    // not simulated.
    Ref<UIGestureRecognizer> interactivePopGestureRecognizer();

    void loadView() override;

protected:
    void didInit() override;
    std::vector<Ref<UIViewController>> childViewControllersForAppearance() const override;

private:
    // Moves from the current top to the top of `newStack`.
    void transition(std::vector<Ref<UIViewController>> newStack, bool animated);
    void layoutContent();
    void updateBarItems();
    CGRect contentFrameFor(const Ref<UIViewController>& controller) const;

    Ref<UIViewController> initialRoot_;
    std::vector<Ref<UIViewController>> stack_;
    Ref<UINavigationBar> bar_;
    bool navigationBarHidden_ = false;
    bool toolbarHidden_ = true;
    bool announcingTop_ = false;  // the delegate hears of a new top
    Weak<UINavigationControllerDelegate> delegate_;
    Ref<UIGestureRecognizer> popRecognizer_;
};
