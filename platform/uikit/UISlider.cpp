/*
 * Maps between a value and a thumb position, and follows a finger by turning its x into a value.
 * The tracking methods share one step, which stores the new value and notes that it moved; it
 * reports at once when continuous, otherwise the release does. Setting either limit passes the
 * value through setValue() again, so it stays within the range.
 */
#include "uikit/UISlider.h"

#include <algorithm>
#include <cmath>

#include "uikit/UITouch.h"

UISlider::UISlider(const CGRect& frame) : UIControl(frame) {}

void UISlider::setValue(float value, bool /*animated*/) {
    // NaN must go before the clamp, whose comparisons would let it through.
    if (std::isnan(value)) value = minimumValue_;
    value_ = std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
    setNeedsDisplay();
}

void UISlider::setMinimumValue(float value) {
    minimumValue_ = value;
    // The other limit gives way: from 0 to 1, a minimum of 5 makes both limits and the value 5,
    // and a later maximum of 10 opens the range again.
    if (maximumValue_ < minimumValue_) maximumValue_ = minimumValue_;
    setValue(value_);
}

void UISlider::setMaximumValue(float value) {
    maximumValue_ = value;
    if (minimumValue_ > maximumValue_) minimumValue_ = maximumValue_;
    setValue(value_);
}

CGRect UISlider::trackRectForBounds(const CGRect& bounds) const {
    return CGRect{bounds.minX(), bounds.midY() - kTrackHeight / 2, bounds.width(), kTrackHeight};
}

CGRect UISlider::thumbRectForBounds(const CGRect& bounds) const {
    const CGFloat span = std::max<CGFloat>(0, bounds.width() - kThumbDiameter);
    const float range = maximumValue_ - minimumValue_;
    const CGFloat share = range > 0 ? (value_ - minimumValue_) / range : 0;
    return CGRect{bounds.minX() + span * share, bounds.midY() - kThumbDiameter / 2, kThumbDiameter, kThumbDiameter};
}

float UISlider::valueForX(CGFloat x) const {
    const CGRect b = bounds();
    const CGFloat span = b.width() - kThumbDiameter;
    if (span <= 0) return minimumValue_;
    // Inverse of thumbRectForBounds(), measured at the thumb's centre: in 128 points the span is
    // 100, so x = 39 gives (39 - 14) / 100 = 0.25, and 0.25 puts the thumb's left edge at 25.
    const CGFloat share = std::clamp<CGFloat>((x - b.minX() - kThumbDiameter / 2) / span, 0, 1);
    return minimumValue_ + static_cast<float>(share) * (maximumValue_ - minimumValue_);
}

bool UISlider::beginTrackingWithTouch(UITouch& touch, UIEvent* event) {
    UIControl::beginTrackingWithTouch(touch, event);
    movedWhileTracking_ = false;
    trackTo(touch, event);
    return true;
}

bool UISlider::continueTrackingWithTouch(UITouch& touch, UIEvent* event) {
    UIControl::continueTrackingWithTouch(touch, event);
    trackTo(touch, event);
    return true;
}

void UISlider::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    UIControl::endTrackingWithTouch(touch, event);
    if (touch) trackTo(*touch, event);
    // Earlier movement is reported even if the touch is null.
    if (!continuous_ && movedWhileTracking_) sendActionsForControlEvents(UIControlEventValueChanged, event);
    movedWhileTracking_ = false;
}

void UISlider::trackTo(UITouch& touch, UIEvent* event) {
    const float next = valueForX(touch.locationInView(this).x);
    if (next == value_) return;
    setValue(next);
    movedWhileTracking_ = true;
    if (continuous_) sendActionsForControlEvents(UIControlEventValueChanged, event);
}
