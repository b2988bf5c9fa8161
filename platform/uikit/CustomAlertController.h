#pragma once
// A controller that shows a given view in the middle of a dimmed screen,
// presented modally over what is on screen (the presenter stays visible).
// The content keeps its size; the backdrop fills the window.
#include "uikit/UIViewController.h"

class CustomAlertController : public UIViewController {
public:
    static constexpr CGFloat kDimAlpha = 0.4;

    explicit CustomAlertController(Ref<UIView> contentView);

    const Ref<UIView>& contentView() const { return content_; }
    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    Ref<UIView> content_;
};
