/*
 * Flips the state when a touch ends inside, storing it before the event so that handlers read the
 * new value.
 */
#include "uikit/UISwitch.h"

#include "uikit/UITouch.h"

// Only the frame's origin is kept.
UISwitch::UISwitch(const CGRect& frame) : UIControl(CGRect(frame.origin, {51, 31})) {}

void UISwitch::setOn(bool on, bool /*animated*/) {
    if (on_ == on) return;
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    UIControl::endTrackingWithTouch(touch, event);
    if (!touch || !pointInside(touch->locationInView(this), event)) return;
    setOn(!on_, true);
    sendActionsForControlEvents(UIControlEventValueChanged, event);
}
