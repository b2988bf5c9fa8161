/*
 * Runs a controller's life: its root view, appearance state, child controllers and the controllers
 * presented above it. Appearance is a four-state machine that beginAppearanceTransition and
 * endAppearanceTransition step through, passing each step on to children whose views are inside
 * this one's. Presenting and dismissing start the appearance calls, place the views, then leave
 * the closing half in a finish closure kept in transition_, which a timer, an animator or the next
 * transition runs. The links presented_ and presenting_ are kept on the top-most ancestor, so
 * calls made on a nested child are sent there first. A controller owns its children and what it
 * presents; the links back are weak.
 */
#include "uikit/UIViewController.h"

#include <algorithm>

#include "core/Log.h"
#include "core/RunLoop.h"
#include "uikit/InterfaceRotation.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIPresentationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UIView.h"
#include "uikit/UIViewControllerAnimatedTransitioning.h"
#include "uikit/UIViewControllerTransitioningDelegate.h"
#include "uikit/UIWindow.h"

// The pending end of one transition. It is shared so that a late callback can hold it weakly and
// check that it is still the current one.
struct UIViewController::Transition {
    // Set by runTransition only; a transition run by an animator leaves it 0.
    RunLoop::TaskId task = 0;
    std::function<void()> finish;
    // Set while an animator runs the transition.
    Ref<UIViewControllerContextTransitioning> context;
};

namespace {
// Custom presentations always get one; Popover ones only from the delegate.
Ref<UIPresentationController> makePresentationController(const Ref<UIViewController>& presented,
                                                         const Ref<UIViewController>& presenting,
                                                         const Ref<UIViewController>& source,
                                                         const Ref<UIViewControllerTransitioningDelegate>& delegate) {
    auto style = presented->modalPresentationStyle();
    if (style != UIModalPresentationStyle::Custom && style != UIModalPresentationStyle::Popover) return nullptr;
    Ref<UIPresentationController> controller;
    if (delegate) controller = delegate->presentationControllerForPresentedViewController(presented, presenting, source);
    // A Popover without a controller from the delegate stays null here, and coversPresenter then
    // treats it like a full-screen style.
    if (!controller && style == UIModalPresentationStyle::Custom) {
        controller = New<UIPresentationController>(presented, presenting);
    }
    return controller;
}
}  // namespace

UIViewController::UIViewController() = default;

UIViewController::~UIViewController() {
    // The pending finish is dropped, not run, so a completion waiting in it is not called.
    if (transition_) RunLoop::main().cancel(transition_->task);
}

// ---- the view ----

Ref<UIView> UIViewController::view() {
    if (!view_) {
        // Holds this controller while the overridable hooks run, in case one of them drops the
        // last other reference.
        auto self = selfRef<UIViewController>();
        loadView();
        // An override that never called setView still ends up with a plain view. The qualified
        // name skips virtual dispatch, so the override is not run again.
        if (!view_) UIViewController::loadView();
        // view_ is set by now, so viewDidLoad can call view() without starting a second load.
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(const Ref<UIView>& view) {
    if (view_ == view) return;
    // The old view is detached only if it still reports to this controller; it may already belong
    // to another one.
    if (view_ && view_->viewDelegateController().get() == this) view_->setViewDelegateController({});
    view_ = view;
    if (view_) view_->setViewDelegateController(weakSelf<UIResponder>());
}

void UIViewController::loadView() {
    auto view = New<UIView>(UIScreen::mainScreen()->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(view);
}

void UIViewController::layoutViewNow() {
    if (!view_) return;
    auto self = selfRef<UIViewController>();
    // While this is set, the root view's own layout hooks stay silent. The will/did pair thus runs
    // once here, even if the view has nothing to lay out.
    inLayoutHook_ = true;
    viewWillLayoutSubviews();
    view_->layoutIfNeeded();
    viewDidLayoutSubviews();
    inLayoutHook_ = false;
}

// ---- appearance ----

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    auto self = selfRef<UIViewController>();
    if (isAppearing) {
        // Only the same direction is ignored. Reversing half-way is allowed: from Disappearing
        // this goes to Appearing, and viewWillAppear follows with no viewDidDisappear between.
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        // Loads the view first, so viewDidLoad comes before viewWillAppear and children can be
        // matched against the view below.
        view();
        // Set before the hook, so a nested call for the same direction from inside viewWillAppear
        // returns early.
        appearance_ = Appearance::Appearing;
        // Remembered because endAppearanceTransition takes no flag and must hand viewDidAppear the
        // same value.
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // The list is built after the hook and is a copy, so it includes children added in
    // viewWillAppear, and hooks may change children_ during the loop. A child already under way in
    // this direction ignores the call.
    for (const auto& child : childViewControllersForAppearance()) child->beginAppearanceTransition(isAppearing, animated);
}

void UIViewController::endAppearanceTransition() {
    auto self = selfRef<UIViewController>();
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // Nothing was begun, so the children are left alone too.
        return;
    }
    for (const auto& child : childViewControllersForAppearance()) child->endAppearanceTransition();
}

bool UIViewController::isAppearing() const {
    return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
}

bool UIViewController::isVisible() const { return appearance_ == Appearance::Appeared; }

std::vector<Ref<UIViewController>> UIViewController::childViewControllersForAppearance() const {
    std::vector<Ref<UIViewController>> result;
    if (!view_) return result;
    for (const auto& child : children_) {
        // Reads view_ rather than view(), so asking which children are visible loads no views.
        if (child->view_ && child->view_->isDescendantOfView(view_.get())) result.push_back(child);
    }
    return result;
}

void UIViewController::runTransition(bool animated, std::function<void()> finish) {
    // Ending the old transition first keeps its closing calls ahead of anything the new one does.
    finishRunningTransition();
    if (!animated) {
        // Runs before runTransition returns, with transition_ empty, so isInTransition() is false
        // inside it.
        finish();
        return;
    }
    auto transition = std::make_shared<Transition>();
    transition->finish = std::move(finish);
    transition_ = transition;
    Weak<UIViewController> weak = weakSelf<UIViewController>();
    // The task checks identity as well as lifetime: if another transition has replaced this one,
    // transition_ differs and the late task does nothing.
    Weak<Transition> weakTransition = transition;
    transition->task = RunLoop::main().postAfter(kTransitionDuration, [weak, weakTransition] {
        auto self = weak.lock();
        auto running = weakTransition.lock();
        if (!self || !running || self->transition_ != running) return;
        // Cleared before finish runs, so the closure can start a new transition without finding
        // this one still current.
        self->transition_.reset();
        running->finish();
    });
}

void UIViewController::runAnimatedTransition(const Ref<UIViewControllerAnimatedTransitioning>& animator,
                                             Ref<UIView> container, UIViewControllerContextTransitioning::Side from,
                                             UIViewControllerContextTransitioning::Side to,
                                             std::function<void(bool)> finish) {
    finishRunningTransition();
    auto transition = std::make_shared<Transition>();
    // Shared because two closures can end the transition: the context's, when the animator
    // completes, and transition->finish, when a new transition cuts in. Whichever comes first
    // empties transition_, so the other never runs it again.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(finish));
    Weak<UIViewController> weak = weakSelf<UIViewController>();
    Weak<Transition> weakTransition = transition;
    // The context keeps the animator alive until the transition ends.
    transition->context = New<UIViewControllerContextTransitioning>(
        std::move(container), std::move(from), std::move(to), true,
        [weak, weakTransition, shared, animator](bool completed) {
            auto self = weak.lock();
            // Held weakly because the transition owns the context, which owns this closure; a
            // strong reference would make a cycle.
            auto running = weakTransition.lock();
            if (!self || !running || self->transition_ != running) return;
            self->transition_.reset();
            (*shared)(completed);
            animator->animationEnded(completed);
        });
    // Being cut short counts as completed, so the finish closure settles in the end state and does
    // not roll back.
    transition->finish = [shared, animator] {
        (*shared)(true);
        animator->animationEnded(true);
    };
    // Must come before animateTransition: an animator may complete the context inside that call,
    // and the check above would ignore it if transition_ were not yet set.
    transition_ = transition;
    // A local reference keeps the context alive if the animator ends the transition before
    // animateTransition returns.
    auto context = transition->context;
    animator->animateTransition(context);
}

void UIViewController::finishRunningTransition() {
    if (!transition_) return;
    // Taken out before anything runs, so a nested call from finish finds no transition, and a late
    // completion by the animator fails its identity check.
    auto running = std::move(transition_);
    transition_.reset();
    RunLoop::main().cancel(running->task);
    if (running->context) running->context->abandon();
    auto self = selfRef<UIViewController>();
    running->finish();
}

bool UIViewController::isInTransition() const { return transition_ != nullptr; }

// ---- hooks from the root view ----

void UIViewController::rootViewWillLayoutSubviews() {
    // Reached when the view lays itself out, for example after a resize; layoutViewNow makes the
    // calls itself.
    if (!inLayoutHook_) viewWillLayoutSubviews();
}

void UIViewController::rootViewDidLayoutSubviews() {
    if (!inLayoutHook_) viewDidLayoutSubviews();
}

void UIViewController::rootViewWillMoveToWindow(UIView* newWindow) {
    // Only views moved by hand (a child's view added to a visible parent)
    // appear here; containers drive their own children.
    bool entersVisible = newWindow && !newWindow->isHidden();
    // Only settled states react. A controller whose container has already begun its appearance is
    // Appearing here and gets no second viewWillAppear, and a direct move between two windows
    // changes nothing for one that is Appeared.
    if (entersVisible && appearance_ == Appearance::Disappeared) {
        appearanceFromWindowMove_ = true;
        beginAppearanceTransition(true, false);
    } else if (!newWindow && appearance_ == Appearance::Appeared) {
        appearanceFromWindowMove_ = true;
        beginAppearanceTransition(false, false);
    }
}

void UIViewController::rootViewDidMoveToWindow() {
    // Ends only what rootViewWillMoveToWindow began; a transition driven by a container is ended
    // by that container.
    if (!appearanceFromWindowMove_) return;
    appearanceFromWindowMove_ = false;
    endAppearanceTransition();
}

// ---- title and items ----

void UIViewController::setTitle(const std::string& title) {
    title_ = title;
    // Items that already exist are overwritten, even if given their own title earlier. Items made
    // later start with title_.
    if (navigationItem_) navigationItem_->setTitle(title);
    if (tabBarItem_) tabBarItem_->setTitle(title);
}

Ref<UINavigationItem> UIViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = New<UINavigationItem>(title_);
    return navigationItem_;
}

Ref<UITabBarItem> UIViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = New<UITabBarItem>();
        tabBarItem_->setTitle(title_);
    }
    return tabBarItem_;
}

void UIViewController::setTabBarItem(const Ref<UITabBarItem>& item) {
    tabBarItem_ = item;
    // Only a direct parent is told; a controller nested deeper, say in a navigation controller,
    // does not refresh the tab bar this way.
    if (auto tab = as<UITabBarController>(parentViewController())) tab->updateTabBarItems();
}

// ---- containment ----

void UIViewController::addChildViewController(const Ref<UIViewController>& child) {
    // A null child, the controller itself or a present child is ignored without any callbacks.
    if (!child || child.get() == this || child->parentViewController().get() == this) return;
    if (child->parentViewController()) {
        // The old parent is left completely, with both of its callbacks, before the new parent's
        // begin.
        child->willMoveToParentViewController(nullptr);
        child->removeFromParentViewController();
    }
    auto self = selfRef<UIViewController>();
    child->willMoveToParentViewController(self);
    children_.push_back(child);
    child->parent_ = self;
    // Stays true until the caller's didMoveToParentViewController(parent), so appearance calls
    // made in between can see that the child is being added.
    child->movingToParent_ = true;
}

void UIViewController::removeFromParentViewController() {
    auto parent = parentViewController();
    if (!parent) return;
    // The parent's children_ may hold the last reference, which the erase below drops.
    auto self = selfRef<UIViewController>();
    // A child still on screen disappears with its removal.
    if (appearance_ != Appearance::Disappeared) {
        // If a container has already begun the disappearance, this call is ignored and the next
        // one completes it.
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    // Cleared before the callback, which therefore sees no parent but still finds
    // movingFromParent_ true.
    parent_.reset();
    didMoveToParentViewController(nullptr);
    movingFromParent_ = false;
}

void UIViewController::willMoveToParentViewController(const Ref<UIViewController>& parent) {
    if (!parent) movingFromParent_ = true;
}

void UIViewController::didMoveToParentViewController(const Ref<UIViewController>& parent) {
    if (!parent) return;
    movingToParent_ = false;
    // A child whose view was put inside a parent on screen appears with it.
    if (appearance_ == Appearance::Disappeared && parent->isAppearing() && view_ && parent->view_ &&
        view_->isDescendantOfView(parent->view_.get())) {
        beginAppearanceTransition(true, false);
        // Follows the parent's progress: a parent that is Appeared ends the child's appearance at
        // once, while one still Appearing leaves the child pending, to be ended by its own
        // endAppearanceTransition.
        if (parent->isVisible()) endAppearanceTransition();
    }
}

Ref<UINavigationController> UIViewController::navigationController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto nav = as<UINavigationController>(p)) return nav;
    }
    return nullptr;
}

Ref<UITabBarController> UIViewController::tabBarController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto tab = as<UITabBarController>(p)) return tab;
    }
    return nullptr;
}

Ref<UIResponder> UIViewController::nextResponder() const {
    if (view_) {
        if (auto superview = view_->superview()) return superview;
    }
    if (auto parent = parentViewController()) return parent;
    return presenting_.lock();
}

// ---- presentation ----

Ref<UIViewController> UIViewController::presentationRoot() const {
    // Presentation links live on the top of the containment tree. If a child of a navigation
    // controller presents, it is the navigation controller, or its own top-most ancestor, that
    // becomes the presenter.
    auto root = std::const_pointer_cast<UIViewController>(selfRef<UIViewController>());
    while (auto parent = root->parentViewController()) root = parent;
    return root;
}

Ref<UIViewController> UIViewController::presentedViewController() const { return presentationRoot()->presented_; }

Ref<UIViewController> UIViewController::presentingViewController() const {
    return presentationRoot()->presenting_.lock();
}

bool UIViewController::coversPresenter() const {
    // The presentation controller's answer outranks the style, so it must be in place before this
    // is asked during a presentation.
    if (presentationController_) return presentationController_->shouldRemovePresentersView();
    switch (modalPresentationStyle_) {
        case UIModalPresentationStyle::OverFullScreen:
        case UIModalPresentationStyle::OverCurrentContext:
        case UIModalPresentationStyle::Custom:
            return false;
        default:
            return true;
    }
}

// Walks upward and forgets everything below a covering controller. If A presents B full screen and
// B presents C over full screen, the list goes [A], then [B], then [B, C].
std::vector<Ref<UIViewController>> UIViewController::visibleChain(const Ref<UIViewController>& root) {
    std::vector<Ref<UIViewController>> visible;
    for (auto c = root; c; c = c->presented_) {
        if (c != root && c->coversPresenter()) visible.clear();
        visible.push_back(c);
    }
    return visible;
}

void UIViewController::presentViewController(const Ref<UIViewController>& controller, bool animated,
                                             std::function<void()> completion) {
    auto presenter = presentationRoot();
    // A child or an already presented controller is refused. These early returns do not call
    // completion.
    if (!controller || controller->parentViewController() || controller->presenting_.lock()) {
        Log::warning("UIViewController", "present: the controller is already shown elsewhere");
        return;
    }
    if (presenter->presented_) {
        Log::warning("UIViewController", "present: " + presenter->className() + " already presents a controller");
        return;
    }
    auto window = UIWindow::windowOf(presenter->view_.get());
    if (!window) {
        Log::warning("UIViewController", "present: " + presenter->className() + " is not in a window");
        return;
    }
    // A transition the presenter is still running, such as its own push, settles before the
    // appearance calls below.
    presenter->finishRunningTransition();
    auto source = selfRef<UIViewController>();
    auto delegate = controller->transitioningDelegate();
    presenter->presented_ = controller;
    // The links are set before the view loads, so viewDidLoad can already ask for
    // presentingViewController().
    controller->presenting_ = presenter;
    controller->beingPresented_ = true;
    controller->presentationController_ = makePresentationController(controller, presenter, source, delegate);
    auto presentation = controller->presentationController_;
    bool covers = controller->coversPresenter();
    // A presenter that is off screen is not sent any appearance calls from here, and the
    // presentation is not animated.
    bool onScreen = presenter->isAppearing();
    bool animate = animated && onScreen;

    auto view = controller->view();
    // Both will-calls come before any view moves, so when the views enter or leave the window the
    // root view hooks find the change under way and stay quiet.
    if (covers && onScreen) presenter->beginAppearanceTransition(false, animate);
    if (onScreen) controller->beginAppearanceTransition(true, animate);
    // After will-appear, which may still set the device's orientation.
    controller->orientationBeforePresentation_ = UIApplication::sharedApplication()->statusBarOrientation();
    if (onScreen) {
        // A covered presenter leaves the window; it gets the window's bounds when it comes back.
        std::vector<Ref<UIView>> leaving;
        if (covers && presenter->view_) leaving.push_back(presenter->view_);
        InterfaceRotation::turnTo(InterfaceRotation::choose(controller->supportedInterfaceOrientations(),
                                                            controller->orientationBeforePresentation_),
                                  leaving);
    }
    // Without a presentation controller the view goes straight into the window and fills it.
    Ref<UIView> container = window;
    CGRect finalFrame = window->bounds();
    if (presentation) {
        presentation->installContainer(window);
        container = presentation->containerView();
        presentation->presentationTransitionWillBegin();
        // Asked only once the container is installed and the presentation controller has had its
        // will-begin call.
        finalFrame = presentation->frameOfPresentedViewInContainerView();
    }
    auto animator =
        animate && delegate ? delegate->animationControllerForPresentedController(controller, presenter, source) : nullptr;

    // The pending end holds the presenter weakly: it lives in the presenter's transition_.
    Weak<UIViewController> weakPresenter = presenter;
    auto finish = [weakPresenter, controller, covers, onScreen, completion = std::move(completion)](bool completed) {
        // If the presenter is gone there is nothing to settle, and completion is not called.
        auto presenter = weakPresenter.lock();
        if (!presenter) return;
        controller->beingPresented_ = false;
        auto presentation = controller->presentationController_;
        if (!completed) {
            // Called off by the animator: everything goes back as it was.
            if (onScreen) {
                // The controller is still Appearing, so it gets viewWillDisappear and
                // viewDidDisappear without ever having had viewDidAppear.
                controller->beginAppearanceTransition(false, true);
                controller->endAppearanceTransition();
            }
            if (covers && onScreen) {
                presenter->beginAppearanceTransition(true, true);
                presenter->endAppearanceTransition();
            }
            if (controller->view_) controller->view_->removeFromSuperview();
            if (presentation) {
                presentation->presentationTransitionDidEnd(false);
                presentation->removeContainer();
            }
            // With the links cleared, both controllers can present or be presented again.
            // Completion is not called for a presentation called off.
            controller->presentationController_.reset();
            controller->presenting_.reset();
            presenter->presented_.reset();
            return;
        }
        if (onScreen) controller->endAppearanceTransition();
        if (covers) {
            if (onScreen) presenter->endAppearanceTransition();
            // A covered presenter leaves the window until it shows again.
            if (presenter->view_) presenter->view_->removeFromSuperview();
        }
        if (presentation) presentation->presentationTransitionDidEnd(true);
        // Last, when the links and appearance states are settled and transition_ is empty, so it
        // may present or dismiss right away.
        if (completion) completion();
    };

    // Lets the view follow the window's size. A presentation controller decides the frame itself,
    // so its view's mask is left as it was.
    if (!presentation) view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    if (animator) {
        // The animator puts the presented view into the container itself.
        CGRect presenterFrame = presenter->view_ ? presenter->view_->frame() : CGRect();
        // The presenter's view is given only when it is going to leave; null tells the animator
        // that it stays where it is.
        UIViewControllerContextTransitioning::Side from{presenter, covers ? presenter->view_ : nullptr, presenterFrame,
                                                        presenterFrame};
        UIViewControllerContextTransitioning::Side to{controller, presentation ? presentation->presentedView() : view,
                                                      CGRect(), finalFrame};
        presenter->runAnimatedTransition(animator, container, std::move(from), std::move(to), std::move(finish));
        // The animator may have ended the transition inside the call, even called it off, so the
        // container and the window are checked again before layout.
        if (presentation && presentation->containerView()) presentation->containerView()->layoutIfNeeded();
        if (controller->view_ && controller->view_->window()) controller->layoutViewNow();
        return;
    }
    view->setFrame(finalFrame);
    container->addSubview(view);
    if (presentation) container->layoutIfNeeded();
    controller->layoutViewNow();
    // The view is already at its final frame; the delay only holds back the did-calls and
    // completion.
    presenter->runTransition(animate, [finish = std::move(finish)] { finish(true); });
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    auto root = presentationRoot();
    // What the root presents comes first. If A presents B and B presents C, dismissing on A
    // removes B and C, while dismissing on B or on C removes only C. If nothing is presented
    // either way, completion is not called.
    if (root->presented_) {
        root->dismissPresented(animated, std::move(completion));
    } else if (auto presenter = root->presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    }
}

Ref<UIView> UIViewController::presentationHostView() const {
    if (presentationController_ && presentationController_->containerView()) {
        return presentationController_->containerView();
    }
    return view_;
}

void UIViewController::dismissPresented(bool animated, std::function<void()> completion) {
    if (!presented_) return;
    auto self = selfRef<UIViewController>();
    // If the presentation itself is still running, it completes first, with its did-calls and
    // completion, and is then dismissed.
    finishRunningTransition();
    // The transition that just finished may have been this very dismissal.
    if (!presented_) {
        if (completion) completion();
        return;
    }
    std::vector<Ref<UIViewController>> chain;
    // Collected from the lowest upward, so front is what this controller presented and back() is
    // the top-most.
    for (auto c = presented_; c; c = c->presented_) chain.push_back(c);
    auto front = chain.front();
    auto host = front->presentationHostView();
    auto window = UIWindow::windowOf(host.get());
    bool covers = front->coversPresenter();
    // Any member counts, because front may itself be covered by a full-screen controller above it
    // and so be Disappeared.
    bool onScreen = std::any_of(chain.begin(), chain.end(), [](const auto& c) { return c->isAppearing(); });
    bool animate = animated && onScreen;
    auto top = chain.back();
    top->beingDismissed_ = true;

    // Goes from the top down. Covered members are already Disappeared and ignore both this and the
    // matching end.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, animate);
    // Turns back before this controller lays out again.
    if (onScreen && front->orientationBeforePresentation_ != UIInterfaceOrientation::Unknown) {
        std::vector<Ref<UIView>> leaving;
        for (const auto& c : chain) {
            if (c->view_) leaving.push_back(c->view_);
        }
        InterfaceRotation::turnTo(
            InterfaceRotation::choose(supportedInterfaceOrientations(), front->orientationBeforePresentation_),
            leaving);
    }
    // Appearance starts before the view returns to the window (see the root view hooks).
    if (covers && onScreen) beginAppearanceTransition(true, animate);
    if (covers && window && view_ && !view_->superview()) {
        // The window may have turned while this view was out of it.
        if (view_->autoresizingMask() == (UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight)) {
            // Only a view that is flexible in both directions is resized; one with another mask
            // keeps its frame.
            view_->setFrame(window->bounds());
        }
        // Goes beneath the outgoing view, so that one stays in front until the transition ends.
        window->insertSubviewBelow(view_, host);
    }
    if (covers && onScreen) layoutViewNow();
    auto presentation = front->presentationController_;
    if (presentation) presentation->dismissalTransitionWillBegin();
    auto delegate = front->transitioningDelegate();
    // One animator, asked about the lowest presented controller, runs the dismissal of the whole
    // chain.
    auto animator = animate && delegate ? delegate->animationControllerForDismissedController(front) : nullptr;

    Weak<UIViewController> weak = self;
    // Capturing the chain keeps its controllers alive while the closure below cuts the links
    // between them.
    auto finish = [weak, chain, top, covers, onScreen, completion = std::move(completion)](bool completed) {
        auto self = weak.lock();
        if (!self) return;
        const auto& front = chain.front();
        if (!completed) {
            // Called off by the animator: the presented chain stays.
            top->beingDismissed_ = false;
            if (onScreen) {
                for (const auto& c : chain) c->beginAppearanceTransition(true, true);
                for (const auto& c : chain) c->endAppearanceTransition();
            }
            if (covers && onScreen) {
                self->beginAppearanceTransition(false, true);
                self->endAppearanceTransition();
            }
            if (covers && self->view_) self->view_->removeFromSuperview();
            if (front->presentationController_) front->presentationController_->dismissalTransitionDidEnd(false);
            return;
        }
        // The returning presenter gets viewDidAppear before the dismissed controllers get
        // viewDidDisappear.
        if (covers && onScreen) self->endAppearanceTransition();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const auto& c = *it;
            c->endAppearanceTransition();
            if (c->view_) c->view_->removeFromSuperview();
            // Moved into a local so it lives until its container is removed, while
            // presentationController() already returns null.
            if (auto presentation = std::move(c->presentationController_)) {
                c->presentationController_.reset();
                // Only front's presentation controller was told that a dismissal would begin, so
                // only it is told of the end.
                if (c == front) presentation->dismissalTransitionDidEnd(true);
                presentation->removeContainer();
            }
            c->presenting_.reset();
            c->presented_.reset();
        }
        top->beingDismissed_ = false;
        // Cleared before completion, which may then present another controller at once.
        self->presented_.reset();
        if (completion) completion();
    };

    if (animator) {
        CGRect frontFrame = front->view_ ? front->view_->frame() : CGRect();
        CGRect ownFrame = view_ ? view_->frame() : CGRect();
        // The final frame is left empty, since no end position is worked out here for the outgoing
        // view.
        UIViewControllerContextTransitioning::Side from{front, front->view_, frontFrame, CGRect()};
        UIViewControllerContextTransitioning::Side to{self, covers ? view_ : nullptr, ownFrame, ownFrame};
        Ref<UIView> container = presentation && presentation->containerView() ? presentation->containerView()
                                                                               : Ref<UIView>(window);
        runAnimatedTransition(animator, std::move(container), std::move(from), std::move(to), std::move(finish));
        return;
    }
    runTransition(animate, [finish = std::move(finish)] { finish(true); });
}

void UIViewController::tearDownPresentations() {
    auto self = selfRef<UIViewController>();
    // This may complete a running dismissal and leave presented_ null; the loop below then has
    // nothing to do.
    finishRunningTransition();
    std::vector<Ref<UIViewController>> chain;
    for (auto c = presented_; c; c = c->presented_) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto& c = *it;
        // A member may be in the middle of presenting or dismissing the one above it, and that
        // must settle before its own links are cut.
        c->finishRunningTransition();
        c->beginAppearanceTransition(false, false);
        c->endAppearanceTransition();
        if (c->view_) c->view_->removeFromSuperview();
        if (auto presentation = std::move(c->presentationController_)) {
            c->presentationController_.reset();
            // The container goes without the dismissal callbacks, because this is a removal and
            // not a dismissal transition.
            presentation->removeContainer();
        }
        c->presenting_.reset();
        c->presented_.reset();
    }
    presented_.reset();
}
