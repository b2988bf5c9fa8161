/*
 * Starts a timer when the required number of touches is down and enters Began if they stay in
 * place until it fires; movement and lifting drive the other states.
 */
#include "uikit/UILongPressGestureRecognizer.h"

#include <cmath>

void UILongPressGestureRecognizer::touchesBegan(double /*timestamp*/) {
    if (touches().size() != static_cast<std::size_t>(touchesRequired_)) return;
    cancelScheduled();
    schedule(minimumPressDuration_, [this] {
        if (state() == UIGestureRecognizerState::Possible && !touches().empty())
            setState(UIGestureRecognizerState::Began);
    });
}

void UILongPressGestureRecognizer::touchesMoved(double /*timestamp*/) {
    if (state() == UIGestureRecognizerState::Possible) {
        CGPoint c = centroid(), s = startCentroid();
        // The limit itself is allowed: a move of 6 by 8 gives 10, which does not fail with the
        // default of 10.
        if (std::hypot(c.x - s.x, c.y - s.y) > allowableMovement_) {
            cancelScheduled();
            setState(UIGestureRecognizerState::Failed);
        }
    } else if (isInProgress()) {
        setState(UIGestureRecognizerState::Changed);
    }
}

void UILongPressGestureRecognizer::touchesEnded(double /*timestamp*/) {
    cancelScheduled();
    setState(isInProgress() ? UIGestureRecognizerState::Ended : UIGestureRecognizerState::Failed);
}
