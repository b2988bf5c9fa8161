#pragma once
// A screen: owns a root view loaded on first use, receives the appearance
// calls as it comes on and goes off screen, contains child controllers and
// presents other controllers modally.
//
// Appearance order (the platform's):
// - a controller is told viewWillAppear before its children, viewDidAppear
//   before its children, and the same for disappearing;
// - navigation push/pop, tab switch, window root change: the old one's
//   willDisappear, the new one's willAppear, then when the transition ends
//   the old one's didDisappear and the new one's didAppear;
// - present: presenter willDisappear, presented willAppear, then presented
//   didAppear, presenter didDisappear; dismiss mirrors it (dismissed
//   willDisappear, presenter willAppear, presenter didAppear, dismissed
//   didDisappear). Presentation styles that leave the presenter visible
//   (over full screen, over current context, custom) do not touch the
//   presenter.
// A transitioning delegate may give a presentation controller (Custom and
// Popover styles; it owns the container view the presented view lives in)
// and animators, which then decide when an animated transition ends (see
// UIPresentationController.h and docs/platform-uikit-controllers.md).
// An animated transition ends UIViewController::kTransitionDuration seconds
// later on the main run loop's clock; an unanimated one at once. A new
// transition of the same container first ends the running one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/UIOrientation.h"
#include "uikit/UIResponder.h"
#include "uikit/UIViewControllerContextTransitioning.h"
#include "uikit/UIViewControllerHooks.h"

class UIView;
class UINavigationItem;
class UITabBarItem;
class UINavigationController;
class UITabBarController;
class UIViewControllerTransitioningDelegate;
class UIViewControllerAnimatedTransitioning;
class UIPresentationController;

using UIRectEdge = std::uint32_t;
inline constexpr UIRectEdge UIRectEdgeNone = 0;
inline constexpr UIRectEdge UIRectEdgeTop = 1 << 0;
inline constexpr UIRectEdge UIRectEdgeLeft = 1 << 1;
inline constexpr UIRectEdge UIRectEdgeBottom = 1 << 2;
inline constexpr UIRectEdge UIRectEdgeRight = 1 << 3;
inline constexpr UIRectEdge UIRectEdgeAll = 0xF;

enum class UIModalPresentationStyle {
    FullScreen = 0,
    PageSheet,
    FormSheet,
    CurrentContext,
    Custom,
    OverFullScreen,
    OverCurrentContext,
    Popover,
};

enum class UIModalTransitionStyle { CoverVertical = 0, FlipHorizontal, CrossDissolve, PartialCurl };

class UIViewController : public UIResponder, public UIViewControllerHooks {
public:
    static constexpr double kTransitionDuration = 0.35;

    UIViewController();
    ~UIViewController() override;

    // ---- the view ----
    // Loads the view on first use: loadView(), then viewDidLoad() once.
    Ref<UIView> view();
    Ref<UIView> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Replaces the root view (null unloads it; viewDidLoad runs again on the
    // next load).
    void setView(const Ref<UIView>& view);
    // Makes the root view: a plain view as large as the main screen, flexible
    // in width and height. Override to build another view; call setView().
    virtual void loadView();
    virtual void viewDidLoad() {}

    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    // Drives the appearance calls by hand (containers). Repeated calls for a
    // direction already under way are ignored; end completes the pending one.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // True between viewWillAppear and viewWillDisappear.
    bool isAppearing() const;
    // True from viewDidAppear until viewWillDisappear.
    bool isVisible() const;

    // ---- title and bar items ----
    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    // Created on first use; its title falls back to the controller's title.
    Ref<UINavigationItem> navigationItem();
    // Created on first use with the controller's title.
    Ref<UITabBarItem> tabBarItem();
    void setTabBarItem(const Ref<UITabBarItem>& item);

    // ---- containment ----
    Ref<UIViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<Ref<UIViewController>>& childViewControllers() const { return children_; }
    // Calls child->willMoveToParentViewController(this) (and removes it from
    // a previous parent). The caller adds the child's view and then calls
    // child->didMoveToParentViewController(this).
    void addChildViewController(const Ref<UIViewController>& child);
    // Calls didMoveToParentViewController(nullptr) after removing. The caller
    // calls willMoveToParentViewController(nullptr) and removes the view first.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const Ref<UIViewController>& parent);
    virtual void didMoveToParentViewController(const Ref<UIViewController>& parent);
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isMovingFromParentViewController() const { return movingFromParent_; }

    // The closest ancestor of that kind (the controller itself excluded).
    Ref<UINavigationController> navigationController() const;
    Ref<UITabBarController> tabBarController() const;

    // ---- presentation ----
    // The presented controller's view goes into the presenter's window above
    // everything; the presenter is this controller's top-most ancestor. Does
    // nothing (completion not called) when that one already presents.
    void presentViewController(const Ref<UIViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents, or, when it presents nothing,
    // the presented controller it belongs to.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    // What this controller or its top-most ancestor presents, or null.
    Ref<UIViewController> presentedViewController() const;
    // For a presented controller and its descendants: who presented it.
    Ref<UIViewController> presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
    UIModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { modalTransitionStyle_ = style; }
    // Held weakly, as the platform does.
    Ref<UIViewControllerTransitioningDelegate> transitioningDelegate() const { return transitioningDelegate_.lock(); }
    void setTransitioningDelegate(const Ref<UIViewControllerTransitioningDelegate>& d) { transitioningDelegate_ = d; }
    // The presentation controller running this controller's Custom (or
    // Popover) presentation, from its start until it was dismissed; null for
    // the other styles and when not presented.
    const Ref<UIPresentationController>& presentationController() const { return presentationController_; }

    // ---- layout and system appearance preferences ----
    // Containers place a controller's view below a bar that its edges exclude,
    // or under a translucent bar that its edges include (see the docs).
    UIRectEdge edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(UIRectEdge edges) { edgesForExtendedLayout_ = edges; }
    bool automaticallyAdjustsScrollViewInsets() const { return automaticallyAdjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool on) { automaticallyAdjustsScrollViewInsets_ = on; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool on) { hidesBottomBarWhenPushed_ = on; }
    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual UIInterfaceOrientationMask supportedInterfaceOrientations() const {
        return UIInterfaceOrientationMaskAllButUpsideDown;
    }
    virtual bool shouldAutorotate() const { return true; }

    // Events go on to the view's superview; a controller whose view has none
    // passes them to its parent, else to its presenter.
    Ref<UIResponder> nextResponder() const override;

    // Lays out the root view now, with viewWillLayoutSubviews before and
    // viewDidLayoutSubviews after (containers call it after placing a view).
    void layoutViewNow();

    // UIViewControllerHooks: calls from the root view.
    void rootViewWillLayoutSubviews() override;
    void rootViewDidLayoutSubviews() override;
    void rootViewWillMoveToWindow(UIView* newWindow) override;
    void rootViewDidMoveToWindow() override;

protected:
    // The children that appear and disappear with this controller: by default
    // those whose view is loaded and inside this controller's view.
    virtual std::vector<Ref<UIViewController>> childViewControllersForAppearance() const;
    // Runs `finish` after kTransitionDuration when animated, at once
    // otherwise; a transition still running is finished first.
    void runTransition(bool animated, std::function<void()> finish);
    // Ends a running transition at once.
    void finishRunningTransition();
    bool isInTransition() const;

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    friend class UIWindow;

    // The top-most ancestor (the controller itself when it has no parent).
    Ref<UIViewController> presentationRoot() const;
    // The controllers of a window that are on screen: the root and the
    // presented chain above it, minus those covered by a full-screen
    // presentation.
    static std::vector<Ref<UIViewController>> visibleChain(const Ref<UIViewController>& root);
    bool coversPresenter() const;
    // The controller that owns the presentation this controller belongs to
    // (itself or an ancestor with a presenter), or null.
    Ref<UIViewController> presentedAncestor() const;
    void dismissPresented(bool animated, std::function<void()> completion);
    // What a presentation put into the window: the presentation controller's
    // container, else the view.
    Ref<UIView> presentationHostView() const;
    // Lets the animator run the transition; `finish` runs when it completes
    // the context (or with true when a new transition ends it first).
    void runAnimatedTransition(const Ref<UIViewControllerAnimatedTransitioning>& animator, Ref<UIView> container,
                               UIViewControllerContextTransitioning::Side from,
                               UIViewControllerContextTransitioning::Side to, std::function<void(bool)> finish);
    // Removes the whole chain presented above this controller from the
    // window at once (the window's root changes).
    void tearDownPresentations();

    Ref<UIView> view_;
    std::string title_;
    Ref<UINavigationItem> navigationItem_;
    Ref<UITabBarItem> tabBarItem_;
    Weak<UIViewController> parent_;
    std::vector<Ref<UIViewController>> children_;
    Ref<UIViewController> presented_;
    Weak<UIViewController> presenting_;
    // The interface's orientation when this controller was presented: the
    // one its dismissal turns back to.
    UIInterfaceOrientation orientationBeforePresentation_ = UIInterfaceOrientation::Unknown;
    Weak<UIViewControllerTransitioningDelegate> transitioningDelegate_;
    Ref<UIPresentationController> presentationController_;
    UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::FullScreen;
    UIModalTransitionStyle modalTransitionStyle_ = UIModalTransitionStyle::CoverVertical;
    UIRectEdge edgesForExtendedLayout_ = UIRectEdgeAll;
    bool automaticallyAdjustsScrollViewInsets_ = true;
    bool hidesBottomBarWhenPushed_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool inLayoutHook_ = false;
    bool appearanceFromWindowMove_ = false;
    struct Transition;
    std::shared_ptr<Transition> transition_;
};
