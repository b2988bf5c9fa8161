/*
 * Keeps the appearance calls of the controllers on screen in step with the window's own state.
 * Begin calls come before the view tree or hidden flag changes, and the matching end calls come
 * after. Window creation, hiding and key status are reported to the shared application, which also
 * answers which window is key.
 */
#include "uikit/UIWindow.h"

#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"

UIWindow::UIWindow() : UIView(UIScreen::mainScreen()->bounds()) {}

UIWindow::UIWindow(const CGRect& frame) : UIView(frame) {}

void UIWindow::didInit() {
    UIView::didInit();
    // Calls the base version because the override would report the window as hidden before
    // windowCreated has announced it.
    UIView::setHidden(true);
    UIApplication::sharedApplication()->windowCreated(selfRef<UIWindow>());
}

Ref<UIResponder> UIWindow::nextResponder() const { return UIApplication::sharedApplication(); }

Ref<UIWindow> UIWindow::windowOf(const UIView* view) {
    if (!view) return nullptr;
    return std::dynamic_pointer_cast<UIWindow>(view->window());
}

void UIWindow::setRootViewController(const Ref<UIViewController>& controller) {
    if (controller == root_) return;
    auto self = selfRef<UIWindow>();
    auto old = root_;
    bool visible = !isHidden();
    // Asks for the new view before the old root is touched, so any loading this causes comes ahead
    // of the appearance calls.
    if (controller) controller->view();
    if (old) {
        old->tearDownPresentations();
        if (visible) old->beginAppearanceTransition(false, false);
    }
    root_ = controller;
    if (controller) {
        if (visible) controller->beginAppearanceTransition(true, false);
        auto view = controller->view();
        view->setFrame(bounds());
        view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        insertSubview(view, 0);
        controller->layoutViewNow();
    }
    // The old view stays in the tree until the new one is installed. On a visible window the order
    // is old begin, new begin, old end, new end.
    if (old) {
        if (visible) old->endAppearanceTransition();
        // The view may have been given another parent by now, so it is removed only while it is
        // still directly in this window.
        if (auto oldView = old->viewIfLoaded(); oldView && oldView->superview().get() == this) {
            oldView->removeFromSuperview();
        }
    }
    if (controller && visible) controller->endAppearanceTransition();
}

void UIWindow::setHidden(bool hidden) {
    if (hidden == isHidden()) return;
    auto self = selfRef<UIWindow>();
    // One snapshot serves both loops, so each begin gets its end even if a callback changes what
    // is presented. Hiding walks it backwards, showing forwards.
    auto onScreen = root_ ? UIViewController::visibleChain(root_) : std::vector<Ref<UIViewController>>{};
    if (hidden) {
        for (auto it = onScreen.rbegin(); it != onScreen.rend(); ++it) (*it)->beginAppearanceTransition(false, false);
        UIView::setHidden(true);
        for (auto it = onScreen.rbegin(); it != onScreen.rend(); ++it) (*it)->endAppearanceTransition();
        UIApplication::sharedApplication()->windowHidden(self);
    } else {
        for (const auto& c : onScreen) c->beginAppearanceTransition(true, false);
        UIView::setHidden(false);
        for (const auto& c : onScreen) c->layoutViewNow();
        for (const auto& c : onScreen) c->endAppearanceTransition();
    }
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void UIWindow::makeKeyWindow() { UIApplication::sharedApplication()->windowBecameKey(selfRef<UIWindow>()); }

bool UIWindow::isKeyWindow() const { return UIApplication::sharedApplication()->keyWindow().get() == this; }
