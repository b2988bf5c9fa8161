#pragma once
// Presents a controller as a drop-down popover at a frame: the transitioning
// delegate hands out the popover's presentation controller and itself as
// the animator, which unfolds the popover downwards from its top edge over
// 0.5 s and folds it up again on dismissal.
//
// Use: set presentedFrame (and finishCallBack), make it the presented
// controller's transitioning delegate with the Custom style, keep it alive
// while the popover shows (the controller holds it weakly), present.
#include <functional>

#include "uikit/Geometry.h"

#include "uikit/UIViewControllerAnimatedTransitioning.h"
#include "uikit/UIViewControllerTransitioningDelegate.h"

class UIView;

class OVPopoverAnimationDelegate : public NSObject,
                                   public UIViewControllerTransitioningDelegate,
                                   public UIViewControllerAnimatedTransitioning {
public:
    static constexpr double kPopoverTransitionDuration = 0.5;

    bool isPresented() const { return isPresented_; }
    CGRect presentedFrame() const { return presentedFrame_; }
    void setPresentedFrame(const CGRect& frame) { presentedFrame_ = frame; }
    // Told true when a presentation starts and false when a dismissal starts.
    void setFinishCallBack(std::function<void(bool)> block) { finishCallBack_ = std::move(block); }

    Ref<UIPresentationController> presentationControllerForPresentedViewController(
        const Ref<UIViewController>& presented, const Ref<UIViewController>& presenting,
        const Ref<UIViewController>& source) override;
    Ref<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const Ref<UIViewController>& presented, const Ref<UIViewController>& presenting,
        const Ref<UIViewController>& source) override;
    Ref<UIViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const Ref<UIViewController>& dismissed) override;

    double transitionDuration(const Ref<UIViewControllerContextTransitioning>& context) override;
    void animateTransition(const Ref<UIViewControllerContextTransitioning>& context) override;

private:
    void animationPresentedController(const Ref<UIViewControllerContextTransitioning>& context);
    void animationDismissController(const Ref<UIViewControllerContextTransitioning>& context);
    Ref<UIViewControllerAnimatedTransitioning> selfAsAnimator();

    bool isPresented_ = false;
    CGRect presentedFrame_;
    std::function<void(bool)> finishCallBack_;
};
