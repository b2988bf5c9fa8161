/*
 * Holds the settings of a swipe, which are the allowed directions and the number of touches, and
 * overrides the touch callbacks that judge the movement against them and the two limits below.
 */
#pragma once
// Recognises a quick swipe: the touches travel at least 50 points in one of
// the allowed directions, mostly along that axis, within 0.5 s (discrete).
#include <cstdint>

#include "uikit/UIGestureRecognizer.h"

using UISwipeGestureRecognizerDirection = std::uint32_t;
// Each direction is its own bit, so several can be allowed together: Right | Left is 1 | 2 = 3.
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionRight = 1 << 0;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionLeft = 1 << 1;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionUp = 1 << 2;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionDown = 1 << 3;

class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    // Inclusive, and measured between centroids, so with two touches it is their average travel
    // that counts.
    static constexpr CGFloat kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    // Right by default.
    UISwipeGestureRecognizerDirection direction() const { return direction_; }
    void setDirection(UISwipeGestureRecognizerDirection d) { direction_ = d; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    // At least 1; the touch count must then match exactly, so extra fingers prevent a match too.
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = std::max(1, n); }

protected:
    void touchesBegan(double timestamp) override;
    void touchesMoved(double timestamp) override;
    void touchesEnded(double timestamp) override;

private:
    bool swiped(double timestamp);
    UISwipeGestureRecognizerDirection direction_ = UISwipeGestureRecognizerDirectionRight;
    int touchesRequired_ = 1;
};
