#pragma once
// Puts a text input's input view and input accessory view on screen while it
// is first responder: a view along the bottom of the input's window, exactly
// where the keyboard notifications say the keyboard is, with the accessory
// view on top and the input view below it, both as wide as the host. Where
// the system keyboard would be (an accessory view without an input view) the
// host is empty and lets touches through: this stand-in draws no keyboard.
#include "uikit/UIView.h"

class UIInputHostView : public UIView {
public:
    explicit UIInputHostView(const CGRect& frame = CGRect()) : UIView(frame) {}

    // Shows the views (either may be null) in `window` at `keyboardFrame`
    // (screen coordinates).
    void host(const Ref<UIView>& window, const Ref<UIView>& inputView, const Ref<UIView>& accessoryView,
              const CGRect& keyboardFrame);
    // Takes the views off screen (they keep no superview) and leaves the window.
    void dismiss();

    const Ref<UIView>& inputView() const { return inputView_; }
    const Ref<UIView>& accessoryView() const { return accessoryView_; }

    void layoutSubviews() override;
    Ref<UIView> hitTest(CGPoint point, UIEvent* event) override;

private:
    Ref<UIView> inputView_;
    Ref<UIView> accessoryView_;
};
