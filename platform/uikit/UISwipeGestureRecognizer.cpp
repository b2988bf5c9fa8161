/*
 * Compares the touches' centroid with where it started, on each move and once more at the end. The
 * first move that qualifies recognises the swipe without waiting for the finger to lift; a late
 * move or an end that does not qualify fails it.
 */
#include "uikit/UISwipeGestureRecognizer.h"

#include <cmath>

bool UISwipeGestureRecognizer::swiped(double /*timestamp*/) {
    if (touches().size() != static_cast<std::size_t>(touchesRequired_)) return false;
    CGPoint c = centroid(), s = startCentroid();
    CGFloat dx = c.x - s.x, dy = c.y - s.y;
    // Only the longer axis counts, and a tie is vertical: dx = 60 with dy = -70 can match Up but
    // not Right.
    bool horizontal = std::fabs(dx) > std::fabs(dy);
    if (horizontal && dx >= kMinimumDistance && (direction_ & UISwipeGestureRecognizerDirectionRight)) return true;
    if (horizontal && -dx >= kMinimumDistance && (direction_ & UISwipeGestureRecognizerDirectionLeft)) return true;
    if (!horizontal && dy >= kMinimumDistance && (direction_ & UISwipeGestureRecognizerDirectionDown)) return true;
    if (!horizontal && -dy >= kMinimumDistance && (direction_ & UISwipeGestureRecognizerDirectionUp)) return true;
    return false;
}

void UISwipeGestureRecognizer::touchesBegan(double /*timestamp*/) {}

void UISwipeGestureRecognizer::touchesMoved(double timestamp) {
    // Once decided, further moves change nothing.
    if (state() != UIGestureRecognizerState::Possible) return;
    if (timestamp - startTime() > kMaximumDuration) {
        setState(UIGestureRecognizerState::Failed);
    } else if (swiped(timestamp)) {
        setState(UIGestureRecognizerState::Recognized);
    }
}

void UISwipeGestureRecognizer::touchesEnded(double timestamp) {
    if (state() != UIGestureRecognizerState::Possible) return;
    bool inTime = timestamp - startTime() <= kMaximumDuration;
    setState(inTime && swiped(timestamp) ? UIGestureRecognizerState::Recognized : UIGestureRecognizerState::Failed);
}
