#pragma once
// The app's floating button: made on first use inside the view that
// SuspendButtonController names, shown or hidden by the root tab controller.
// Stand-in until the personal centre is built: the button opens nothing and
// is not dragged to the screen edge.
#include "core/NSObject.h"

class UIButton;
class UIViewController;

class SuspendButtonManager : public NSObject {
public:
    static constexpr double kButtonSize = 50;

    static Ref<SuspendButtonManager> instance();
    // A fresh manager (tests).
    static void resetForTesting();

    // The controller that presents the button's pages (held weakly).
    Ref<UIViewController> parentVC() const { return parentVC_.lock(); }
    void setParentVC(const Ref<UIViewController>& controller) { parentVC_ = controller; }
    int suspendButtonMoveToEdgeStyle() const { return moveToEdgeStyle_; }
    void setSuspendButtonMoveToEdgeStyle(int style) { moveToEdgeStyle_ = style; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

    // The button, made on first use and added to the holding view.
    Ref<UIButton> getFloatButton();

private:
    Weak<UIViewController> parentVC_;
    int moveToEdgeStyle_ = 0;
    bool hidden_ = false;
    Ref<UIButton> button_;
};
