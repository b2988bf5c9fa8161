/*
 * Answers an animator's lookups from the two stored sides and reports the end of the transition
 * through a completion that runs at most once. The lookups change nothing. completeTransition
 * shares its done flag with abandon, so whichever comes first settles the outcome.
 */
#include "uikit/UIViewControllerContextTransitioning.h"

#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

UIViewControllerContextTransitioning::UIViewControllerContextTransitioning(Ref<UIView> container, Side from, Side to,
                                                                           bool animated, Completion completion)
    : container_(std::move(container)),
      from_(std::move(from)),
      to_(std::move(to)),
      animated_(animated),
      completion_(std::move(completion)) {}

Ref<UIViewController> UIViewControllerContextTransitioning::viewControllerForKey(const std::string& key) const {
    if (key == UITransitionContextFromViewControllerKey) return from_.controller;
    if (key == UITransitionContextToViewControllerKey) return to_.controller;
    return nullptr;
}

Ref<UIView> UIViewControllerContextTransitioning::viewForKey(const std::string& key) const {
    if (key == UITransitionContextFromViewKey) return from_.view;
    if (key == UITransitionContextToViewKey) return to_.view;
    return nullptr;
}

CGRect UIViewControllerContextTransitioning::initialFrameForViewController(
    const Ref<UIViewController>& controller) const {
    // Without the null test, a null argument would match a side that has no controller and return
    // that side's frame.
    if (controller && controller == from_.controller) return from_.initialFrame;
    if (controller && controller == to_.controller) return to_.initialFrame;
    return CGRect();
}

CGRect UIViewControllerContextTransitioning::finalFrameForViewController(
    const Ref<UIViewController>& controller) const {
    if (controller && controller == from_.controller) return from_.finalFrame;
    if (controller && controller == to_.controller) return to_.finalFrame;
    return CGRect();
}

void UIViewControllerContextTransitioning::completeTransition(bool didComplete) {
    // After abandon this also returns early, so the cancelled flag stays false.
    if (done_) return;
    done_ = true;
    cancelled_ = !didComplete;
    // The completion may release the last outside reference to this context, so a local one holds
    // it until the call returns.
    auto keepAlive = selfRef<UIViewControllerContextTransitioning>();
    // Moving the completion to a local frees whatever it captured when this function returns, not
    // when the context dies. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(didComplete);
}
