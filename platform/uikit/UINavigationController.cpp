/*
 * Keeps a stack of child controllers and shows the top one's view in a container under a
 * navigation bar. Pushing, popping and replacing each build a complete new stack and hand it to
 * transition(), which compares it with the old one and sends the parent, appearance and delegate
 * calls, partly at once and partly in an end step given to runTransition(). The bar is made on
 * first use and refilled from the stack at each change. layoutContent() places the bar and the top
 * view; the container's callback, loadView(), hiding the bar and transition() lead to it.
 */
#include "uikit/UINavigationController.h"

#include <algorithm>

#include "core/Log.h"
#include "uikit/UIApplication.h"
#include "uikit/UILayoutContainerView.h"
#include "uikit/UINavigationBackHandler.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationControllerDelegate.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"

namespace {
bool contains(const std::vector<Ref<UIViewController>>& list, const Ref<UIViewController>& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}
}  // namespace

UINavigationController::UINavigationController() = default;

// The root is only parked here, because transition() needs a reference to this controller, which
// does not exist until construction is over; didInit() installs it.
UINavigationController::UINavigationController(Ref<UIViewController> rootViewController)
    : initialRoot_(std::move(rootViewController)) {}

void UINavigationController::didInit() {
    UIViewController::didInit();
    if (auto root = std::move(initialRoot_)) setViewControllers({root}, false);
}

Ref<UIViewController> UINavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

Ref<UIViewController> UINavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

void UINavigationController::pushViewController(const Ref<UIViewController>& controller, bool animated) {
    // Null, a controller already in this stack and one that has a parent are all refused, and the
    // stack stays as it was.
    if (!controller || contains(stack_, controller) || controller->parentViewController()) {
        Log::warning("UINavigationController", "push: the controller is already in a container");
        return;
    }
    auto next = stack_;
    next.push_back(controller);
    transition(std::move(next), animated);
}

Ref<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    // The root cannot be popped: with zero or one controller nothing changes.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    transition(std::vector<Ref<UIViewController>>(stack_.begin(), stack_.end() - 1), animated);
    return popped;
}

std::vector<Ref<UIViewController>> UINavigationController::popToViewController(
    const Ref<UIViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // For the stack A, B, C, D, popping to B returns C, D and leaves A, B. The popped list is
    // copied before transition() replaces stack_. `controller` may refer to an element of stack_
    // (the pop to root passes stack_.front()), so it must not be read after that call.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<Ref<UIViewController>> popped(it + 1, stack_.end());
    transition(std::vector<Ref<UIViewController>>(stack_.begin(), it + 1), animated);
    return popped;
}

std::vector<Ref<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

// Drops nulls and keeps the first of any duplicates, so A, B, A becomes A, B with B on top. An
// empty list is allowed and leaves no top controller.
void UINavigationController::setViewControllers(std::vector<Ref<UIViewController>> controllers, bool animated) {
    std::vector<Ref<UIViewController>> unique;
    for (auto& c : controllers) {
        if (c && !contains(unique, c)) unique.push_back(c);
    }
    transition(std::move(unique), animated);
}

void UINavigationController::transition(std::vector<Ref<UIViewController>> newStack, bool animated) {
    // Holds a strong reference so that the controller outlives the delegate and child callbacks
    // made below.
    auto self = selfRef<UINavigationController>();
    finishRunningTransition();
    auto from = topViewController();
    auto to = newStack.empty() ? nullptr : newStack.back();
    // Going from A, B to A, C gives added = C and removed = B, while A gets no parent calls. Both
    // lists are computed against the old stack_, so this must come before the assignment below.
    std::vector<Ref<UIViewController>> added, removed;
    for (const auto& c : newStack) {
        if (!contains(stack_, c)) added.push_back(c);
    }
    for (const auto& c : stack_) {
        if (!contains(newStack, c)) removed.push_back(c);
    }
    for (const auto& c : added) addChildViewController(c);
    for (const auto& c : removed) c->willMoveToParentViewController(nullptr);
    stack_ = std::move(newStack);

    bool onScreen = isAppearing();
    // Replacing only controllers beneath the top leaves this false: parent and delegate calls
    // still go out, but no appearance calls and no animation.
    bool changesTop = from != to;
    bool animate = animated && onScreen && changesTop;
    // The bar gets the new items before the delegate is called, so a delegate that looks at the
    // bar finds it matching the new stack.
    updateBarItems();
    if (to) {
        if (auto d = delegate()) {
            // A delegate may change the bar here; the new top's view must not
            // join the container before its appearance calls begin below.
            announcingTop_ = true;
            d->navigationControllerWillShowViewController(*this, *to, animate);
            announcingTop_ = false;
        }
    }
    // The new top's view loads before anyone hears of the change.
    if (to && isViewLoaded()) to->view();
    if (changesTop && onScreen) {
        if (from) from->beginAppearanceTransition(false, animate);
        if (to) to->beginAppearanceTransition(true, animate);
    }
    // The new view goes in just below the bar so that the bar stays on top. The old view remains
    // in the container until the end step removes it.
    if (auto container = viewIfLoaded(); container && to) {
        auto view = to->view();
        if (view->superview() != container) container->insertSubviewBelow(view, navigationBar());
        layoutContent();
    }
    if (auto tab = tabBarController()) tab->updateTabBarVisibility();

    // The pending end holds this controller weakly: it lives in transition_.
    Weak<UINavigationController> weak = self;
    // The end step uses the flags captured at the start, so each begun appearance transition gets
    // its matching end even if the on-screen state has changed meanwhile.
    runTransition(animate, [weak, from, to, added, removed, onScreen, changesTop, animate] {
        auto self = weak.lock();
        if (!self) return;
        if (changesTop) {
            if (from && onScreen) from->endAppearanceTransition();
            if (from) {
                auto fromView = from->viewIfLoaded();
                // The old view is removed only if it still sits in this container; by now another
                // parent may have taken it.
                if (fromView && fromView->superview() == self->viewIfLoaded()) fromView->removeFromSuperview();
            }
            if (to && onScreen) to->endAppearanceTransition();
        }
        for (const auto& c : removed) c->removeFromParentViewController();
        for (const auto& c : added) c->didMoveToParentViewController(self);
        if (to) {
            if (auto d = self->delegate()) d->navigationControllerDidShowViewController(*self, *to, animate);
        }
    });
}

std::vector<Ref<UIViewController>> UINavigationController::childViewControllersForAppearance() const {
    // The top's view joins the container at the next layout, after its willAppear.
    if (auto top = topViewController()) return {top};
    return {};
}

Ref<UINavigationBar> UINavigationController::navigationBar() {
    if (!bar_) {
        CGFloat width = UIScreen::mainScreen()->bounds().width();
        bar_ = New<UINavigationBar>(
            CGRect{0, UIApplication::sharedApplication()->statusBarHeight(), width, UINavigationBar::kHeight});
        bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        // This controller owns the bar and the bar owns the handler, so a strong capture would
        // form a cycle and neither would be freed.
        Weak<UINavigationController> weak = selfRef<UINavigationController>();
        bar_->setBackButtonHandler([weak] {
            auto nav = weak.lock();
            if (nav && UINavigationBackHandler::shouldPop(nav->topViewController().get())) {
                nav->popViewControllerAnimated(true);
            }
        });
        // Changes made before the bar existed were skipped by updateBarItems(), so the new bar
        // catches up with the stack here. bar_ must already be set.
        updateBarItems();
    }
    return bar_;
}

void UINavigationController::updateBarItems() {
    if (!bar_) return;
    std::vector<Ref<UINavigationItem>> items;
    // Bottom first, in stack order, so the last item belongs to the top controller.
    for (const auto& c : stack_) items.push_back(c->navigationItem());
    bar_->setItems(std::move(items));
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool) {
    navigationBarHidden_ = hidden;
    // Before the view loads only the flag is kept; the layout in loadView() applies it.
    if (isViewLoaded()) layoutContent();
}

void UINavigationController::setToolbarHidden(bool hidden, bool) { toolbarHidden_ = hidden; }

Ref<UIGestureRecognizer> UINavigationController::interactivePopGestureRecognizer() {
    if (!popRecognizer_) popRecognizer_ = New<UIPanGestureRecognizer>();
    return popRecognizer_;
}

void UINavigationController::loadView() {
    Weak<UINavigationController> weak = selfRef<UINavigationController>();
    auto container = UILayoutContainerView::makeFillingScreen([weak] {
        if (auto nav = weak.lock()) nav->layoutContent();
    });
    // The view must be set before layoutContent() runs, since that works on viewIfLoaded() and
    // returns early without it.
    setView(container);
    container->addSubview(navigationBar());
    layoutContent();
}

// Needs a loaded view and an existing bar_; layoutContent() ensures both before calling. With a
// 320 x 568 container and the bar ending at 64, an opaque bar gives {0, 64, 320, 504}. A container
// shorter than 64 gets height 0 rather than a negative one.
CGRect UINavigationController::contentFrameFor(const Ref<UIViewController>& controller) const {
    CGRect bounds = viewIfLoaded()->bounds();
    if (navigationBarHidden_) return bounds;
    bool underBar = bar_->isTranslucent() && (controller->edgesForExtendedLayout() & UIRectEdgeTop);
    if (underBar) return bounds;
    CGFloat barBottom = bar_->frame().maxY();
    return CGRect{0, barBottom, bounds.width(), std::max<CGFloat>(0, bounds.height() - barBottom)};
}

void UINavigationController::layoutContent() {
    auto container = std::dynamic_pointer_cast<UILayoutContainerView>(viewIfLoaded());
    if (!container || !container->readyForContent(isAppearing())) return;
    auto bar = navigationBar();
    bar->setFrame(CGRect{0, UIApplication::sharedApplication()->statusBarHeight(), container->bounds().width(),
                         UINavigationBar::kHeight});
    bar->setHidden(navigationBarHidden_);
    if (bar->superview() != container) container->addSubview(bar);
    container->bringSubviewToFront(bar);
    auto top = topViewController();
    if (!top) return;
    // While the delegate is being told of the new top, hiding the bar can lead here. Calling
    // top->view() would then load and insert the view too early, so only a view already in the
    // container is laid out.
    if (announcingTop_) {
        auto shown = top->viewIfLoaded();
        if (!shown || shown->superview() != container) return;
    }
    auto view = top->view();
    if (view->superview() != container) container->insertSubviewBelow(view, bar);
    view->setFrame(contentFrameFor(top));
    top->layoutViewNow();
}
