#pragma once
// What an animator is given for one presentation or dismissal: the container
// view the transition happens in, the controllers and views on either side,
// their frames before and after, and completeTransition, which ends the
// transition on the platform's side (once; later calls are ignored).
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIView;
class UIViewController;

inline constexpr const char* UITransitionContextFromViewControllerKey = "from";
inline constexpr const char* UITransitionContextToViewControllerKey = "to";
inline constexpr const char* UITransitionContextFromViewKey = "fromView";
inline constexpr const char* UITransitionContextToViewKey = "toView";

class UIViewControllerContextTransitioning : public NSObject {
public:
    struct Side {
        Ref<UIViewController> controller;
        // Null when the view takes no part (the presenter's view stays where
        // it is in a presentation that does not cover it).
        Ref<UIView> view;
        CGRect initialFrame;
        CGRect finalFrame;
    };
    using Completion = std::function<void(bool didComplete)>;

    UIViewControllerContextTransitioning(Ref<UIView> container, Side from, Side to, bool animated,
                                         Completion completion);

    const Ref<UIView>& containerView() const { return container_; }
    // By UITransitionContextFromViewControllerKey / ToViewControllerKey; null otherwise.
    Ref<UIViewController> viewControllerForKey(const std::string& key) const;
    // By UITransitionContextFromViewKey / ToViewKey; null otherwise.
    Ref<UIView> viewForKey(const std::string& key) const;
    // Zero rectangles for a controller that is not part of the transition.
    CGRect initialFrameForViewController(const Ref<UIViewController>& controller) const;
    CGRect finalFrameForViewController(const Ref<UIViewController>& controller) const;
    bool isAnimated() const { return animated_; }
    bool isInteractive() const { return false; }
    bool transitionWasCancelled() const { return cancelled_; }

    // Ends the transition: true when it happened, false when it was called
    // off (the controllers go back to where they were).
    void completeTransition(bool didComplete);
    bool isCompleted() const { return done_; }
    // The platform's side ended the transition without the animator (a new
    // transition started first): completeTransition does nothing any more,
    // and the completion (which holds the animator, often the holder of this
    // context) is let go.
    void abandon() {
        done_ = true;
        completion_ = nullptr;
    }

private:
    Ref<UIView> container_;
    Side from_;
    Side to_;
    bool animated_;
    Completion completion_;
    bool done_ = false;
    bool cancelled_ = false;
};
