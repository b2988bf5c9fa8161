#pragma once
// The popover's presentation: a translucent white cover over the whole
// container behind the popover, which closes it when tapped, and the
// popover kept at its frame on every layout of the container.
#include "uikit/UIPresentationController.h"

class UIButton;

class OVPopoverPresentationController : public UIPresentationController {
public:
    using UIPresentationController::UIPresentationController;

    CGRect presenterFram() const { return presenterFram_; }
    void setPresenterFram(const CGRect& frame) { presenterFram_ = frame; }
    // The cover, made when the presentation begins.
    const Ref<UIButton>& coverView() const { return cover_; }

    CGRect frameOfPresentedViewInContainerView() const override { return presenterFram_; }
    void presentationTransitionWillBegin() override;
    void containerViewWillLayoutSubviews() override;
    void coverClick();

private:
    CGRect presenterFram_;
    Ref<UIButton> cover_;
};
