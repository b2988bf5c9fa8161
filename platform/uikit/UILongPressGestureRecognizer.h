#pragma once
// Recognises a press held for minimumPressDuration without moving more than
// allowableMovement (continuous: Began when the time passes, Changed on
// moves, Ended on lift; Failed when lifted or moved too early).
#include "uikit/UIGestureRecognizer.h"

class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = std::max(0.0, seconds); }
    CGFloat allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(CGFloat points) { allowableMovement_ = points; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = std::max(1, n); }

protected:
    void touchesBegan(double timestamp) override;
    void touchesMoved(double timestamp) override;
    void touchesEnded(double timestamp) override;

private:
    double minimumPressDuration_ = 0.5;
    CGFloat allowableMovement_ = 10;
    int touchesRequired_ = 1;
};
