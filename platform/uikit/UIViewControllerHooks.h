#pragma once
// What a view tells the controller whose root view it is
// (UIView::setViewDelegateController). The view layer calls these around its
// layout pass and its moves into and out of a window; UIViewController
// answers with viewWillLayoutSubviews/viewDidLayoutSubviews and with the
// appearance calls of a view that enters or leaves a visible window.
class UIView;

class UIViewControllerHooks {
public:
    virtual ~UIViewControllerHooks() = default;
    virtual void rootViewWillLayoutSubviews() = 0;
    virtual void rootViewDidLayoutSubviews() = 0;
    virtual void rootViewWillMoveToWindow(UIView* newWindow) = 0;
    virtual void rootViewDidMoveToWindow() = 0;
};
