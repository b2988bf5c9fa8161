#pragma once
// Recognises taps: numberOfTouchesRequired fingers down and up without
// moving more than 10 points, numberOfTapsRequired times with at most 0.35 s
// between taps (discrete: Possible → Recognized, or Failed).
#include "uikit/UIGestureRecognizer.h"

class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    static constexpr CGFloat kAllowableMovement = 10;
    static constexpr double kMaximumTapInterval = 0.35;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int n) { tapsRequired_ = std::max(1, n); }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = std::max(1, n); }

protected:
    void touchesBegan(double timestamp) override;
    void touchesMoved(double timestamp) override;
    void touchesEnded(double timestamp) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    int taps_ = 0;
    std::size_t maxTouches_ = 0;
    CGPoint tapStart_;
};
