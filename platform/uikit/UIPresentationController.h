#pragma once
// Runs one Custom (or Popover) presentation: it owns the container view that
// the presentation happens in (a UITransitionView over the presenter's whole
// window, above everything), decides the frame of the presented view in it,
// and hears the transitions begin and end and the container's layout passes.
// Subclasses add their own views to the container (a dimming cover, say) in
// presentationTransitionWillBegin and place the presented view in
// containerViewWillLayoutSubviews.
//
// Order of the calls:
//   presentationTransitionWillBegin → (the animator, or the platform, puts the
//   presented view into the container) → containerViewWillLayoutSubviews /
//   containerViewDidLayoutSubviews → presentationTransitionDidEnd(completed);
//   dismissalTransitionWillBegin → dismissalTransitionDidEnd(completed), after
//   which the container leaves the window. Every later layout pass of the
//   container (the window resized, a rotation) calls the layout pair again.
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIView;
class UIViewController;

class UIPresentationController : public NSObject {
public:
    UIPresentationController(const Ref<UIViewController>& presentedViewController,
                             const Ref<UIViewController>& presentingViewController);
    ~UIPresentationController() override;

    // Both held weakly: the presented controller holds its presentation controller.
    Ref<UIViewController> presentedViewController() const { return presented_.lock(); }
    Ref<UIViewController> presentingViewController() const { return presenting_.lock(); }
    // Null until the presentation begins and after it was dismissed.
    Ref<UIView> containerView() const { return container_; }
    // The view the presentation moves: the presented controller's view.
    virtual Ref<UIView> presentedView() const;

    // Where the presented view goes in the container; the container's bounds
    // by default.
    virtual CGRect frameOfPresentedViewInContainerView() const;
    // True when the presenter's view leaves the window while the presented one
    // is shown (the presenter then disappears, as in a full-screen
    // presentation); false by default: the presenter stays on screen.
    virtual bool shouldRemovePresentersView() const { return false; }
    virtual bool shouldPresentInFullscreen() const { return true; }

    virtual void presentationTransitionWillBegin() {}
    virtual void presentationTransitionDidEnd(bool /*completed*/) {}
    virtual void dismissalTransitionWillBegin() {}
    virtual void dismissalTransitionDidEnd(bool /*completed*/) {}
    virtual void containerViewWillLayoutSubviews() {}
    virtual void containerViewDidLayoutSubviews() {}

private:
    friend class UIViewController;
    // Makes the container over the window's bounds and adds it on top.
    void installContainer(const Ref<UIView>& window);
    void removeContainer();

    Weak<UIViewController> presented_;
    Weak<UIViewController> presenting_;
    Ref<UIView> container_;
};
