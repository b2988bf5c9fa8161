#pragma once
// A horizontal slider: a value from minimumValue to maximumValue (0 to 1 by
// default), a thumb that a finger drags along the track, ValueChanged on
// every move while continuous (the default) or once at the end otherwise.
// setValue() sends nothing. The track left of the thumb takes the minimum
// track colour.
#include "uikit/UIControl.h"

class UISlider : public UIControl {
public:
    static constexpr CGFloat kThumbDiameter = 28;
    static constexpr CGFloat kTrackHeight = 2;

    explicit UISlider(const CGRect& frame = CGRect());

    float value() const { return value_; }
    // Clamped to the range; NaN reads as the minimum.
    void setValue(float value) { setValue(value, false); }
    void setValue(float value, bool animated);
    float minimumValue() const { return minimumValue_; }
    void setMinimumValue(float value);
    float maximumValue() const { return maximumValue_; }
    void setMaximumValue(float value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool on) { continuous_ = on; }

    const Ref<UIColor>& minimumTrackTintColor() const { return minimumTrackTintColor_; }
    void setMinimumTrackTintColor(Ref<UIColor> color) { minimumTrackTintColor_ = std::move(color); }
    const Ref<UIColor>& maximumTrackTintColor() const { return maximumTrackTintColor_; }
    void setMaximumTrackTintColor(Ref<UIColor> color) { maximumTrackTintColor_ = std::move(color); }
    const Ref<UIColor>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(Ref<UIColor> color) { thumbTintColor_ = std::move(color); }

    // The track and the thumb in the slider's bounds for the current value.
    CGRect trackRectForBounds(const CGRect& bounds) const;
    CGRect thumbRectForBounds(const CGRect& bounds) const;
    // The value under an x in the slider's coordinates.
    float valueForX(CGFloat x) const;

    // Height 31; no natural width.
    CGSize intrinsicContentSize() const override { return {-1, 31}; }
    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

private:
    void trackTo(UITouch& touch, UIEvent* event);

    float value_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 1;
    bool continuous_ = true;
    bool movedWhileTracking_ = false;
    Ref<UIColor> minimumTrackTintColor_;
    Ref<UIColor> maximumTrackTintColor_;
    Ref<UIColor> thumbTintColor_;
};
