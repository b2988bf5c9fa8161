/*
 * Counts taps over successive touches until enough have come, or fails on drift, a wrong finger
 * count or too long a pause.
 */
#include "uikit/UITapGestureRecognizer.h"

#include <cmath>

namespace {
CGFloat distance(CGPoint a, CGPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void UITapGestureRecognizer::touchesBegan(double /*timestamp*/) {
    cancelScheduled();  // the next tap came in time
    // Fingers may land one by one, so the peak count is what touchesEnded() compares.
    maxTouches_ = std::max(maxTouches_, touches().size());
    tapStart_ = centroid();
}

void UITapGestureRecognizer::touchesMoved(double /*timestamp*/) {
    maxTouches_ = std::max(maxTouches_, touches().size());
    if (distance(centroid(), tapStart_) > kAllowableMovement) setState(UIGestureRecognizerState::Failed);
}

void UITapGestureRecognizer::touchesEnded(double /*timestamp*/) {
    if (maxTouches_ != static_cast<std::size_t>(touchesRequired_) ||
        distance(centroid(), tapStart_) > kAllowableMovement) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    // The peak starts afresh for each tap, while taps_ lasts until reset().
    maxTouches_ = 0;
    if (++taps_ >= tapsRequired_) {
        setState(UIGestureRecognizerState::Recognized);
        return;
    }
    // touchesBegan() cancels this timer when the next tap starts.
    schedule(kMaximumTapInterval, [this] {
        if (state() == UIGestureRecognizerState::Possible) setState(UIGestureRecognizerState::Failed);
    });
}

void UITapGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    taps_ = 0;
    maxTouches_ = 0;
}
