#pragma once
// The container view of a Custom presentation: fills the window, resizes with
// it and reports each of its layout passes to its presentation controller.
#include "uikit/UIView.h"

class UIPresentationController;

class UITransitionView : public UIView {
public:
    explicit UITransitionView(const CGRect& frame = CGRect()) : UIView(frame) {}

    void setPresentationController(Weak<UIPresentationController> controller) { controller_ = std::move(controller); }
    Ref<UIPresentationController> presentationController() const { return controller_.lock(); }

    void layoutSubviews() override;

private:
    Weak<UIPresentationController> controller_;
};
