#pragma once
// A controller that shows a given view in the middle of a dimmed screen,
// presented modally over what is on screen (the presenter stays visible).
// The content keeps its size; the backdrop fills the window. It is centred,
// or placed at a given distance from the top; a tap on the backdrop outside
// the content may close the controller.
#include "uikit/UIViewController.h"

class CustomAlertController : public UIViewController {
public:
    static constexpr CGFloat kDimAlpha = 0.4;

    explicit CustomAlertController(Ref<UIView> contentView);

    const Ref<UIView>& contentView() const { return content_; }
    // A tap on the dimmed backdrop (not on the content) dismisses, animated.
    bool dismissesOnBackgroundTap() const { return dismissOnBackgroundTap_; }
    void setDismissesOnBackgroundTap(bool on) { dismissOnBackgroundTap_ = on; }
    // The content's top this far below the screen's top; negative centres it.
    void setContentTop(CGFloat top) { contentTop_ = top; }
    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    Ref<UIView> content_;
    bool dismissOnBackgroundTap_ = false;
    CGFloat contentTop_ = -1;
};
