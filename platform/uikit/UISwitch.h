/*
 * Holds the state and colours of a fixed-size control; both setOn() forms and the finger's toggle
 * end in the same setter, and only the toggle reports a change.
 */
#pragma once
// An on/off switch: a tap inside toggles it and sends ValueChanged;
// setOn() sends nothing.
#include "uikit/UIControl.h"

class UISwitch : public UIControl {
public:
    explicit UISwitch(const CGRect& frame = CGRect());

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    // Setting the current state again returns early, without a redraw.
    void setOn(bool on, bool animated);
    const Ref<UIColor>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(Ref<UIColor> color) { onTintColor_ = std::move(color); }
    const Ref<UIColor>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(Ref<UIColor> color) { thumbTintColor_ = std::move(color); }

    // 51 × 31, whatever the frame.
    CGSize intrinsicContentSize() const override { return {51, 31}; }
    CGSize sizeThatFits(CGSize) const override { return {51, 31}; }
    // A null touch, or one that ends outside, leaves the state alone.
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

private:
    bool on_ = false;
    Ref<UIColor> onTintColor_;
    Ref<UIColor> thumbTintColor_;
};
