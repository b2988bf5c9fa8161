/*
 * Manages the container view of one presentation: installContainer lays a UITransitionView over
 * the window, and removeContainer takes it away again. The presented view and its default frame
 * are derived on demand from the weakly held controller and the container, giving null or an empty
 * rectangle when those are gone.
 */
#include "uikit/UIPresentationController.h"

#include "uikit/UITransitionView.h"
#include "uikit/UIViewController.h"

UIPresentationController::UIPresentationController(const Ref<UIViewController>& presentedViewController,
                                                   const Ref<UIViewController>& presentingViewController)
    : presented_(presentedViewController), presenting_(presentingViewController) {}

UIPresentationController::~UIPresentationController() {
    if (container_) container_->removeFromSuperview();
}

Ref<UIView> UIPresentationController::presentedView() const {
    auto presented = presentedViewController();
    return presented ? presented->view() : nullptr;
}

CGRect UIPresentationController::frameOfPresentedViewInContainerView() const {
    return container_ ? container_->bounds() : CGRect();
}

void UIPresentationController::installContainer(const Ref<UIView>& window) {
    // A repeated install replaces the earlier container instead of stacking a second one.
    removeContainer();
    auto container = New<UITransitionView>(window->bounds());
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    container->setPresentationController(weakSelf<UIPresentationController>());
    container_ = container;
    window->addSubview(container);
}

void UIPresentationController::removeContainer() {
    if (!container_) return;
    // container_ is emptied before the view leaves, so code that runs during the removal already
    // sees containerView() as null.
    auto container = std::move(container_);
    container_.reset();
    container->removeFromSuperview();
}
