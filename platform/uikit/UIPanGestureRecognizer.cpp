/*
 * Turns a group of touches into a drag with a translation and a velocity, both kept in window
 * points and converted to a view's coordinates when asked for. Touch-down sets the origin, a move
 * updates the velocity and then the state, and lifting closes the gesture. The translation is not
 * stored: it is the current centroid minus origin_, so setTranslation works by moving origin_.
 */
#include "uikit/UIPanGestureRecognizer.h"

#include <cmath>

#include "uikit/UIView.h"

void UIPanGestureRecognizer::touchesBegan(double timestamp) {
    // A touch that lands once the gesture has left Possible must not restart the translation.
    if (state() != UIGestureRecognizerState::Possible) return;
    origin_ = previous_ = centroid();
    previousTime_ = lastTime_ = timestamp;
    velocity_ = {};
}

void UIPanGestureRecognizer::touchesMoved(double timestamp) {
    CGPoint c = centroid();
    double dt = timestamp - lastTime_;
    // Two moves with one timestamp keep the earlier velocity instead of dividing by zero. Moving 5
    // points in 0.01 s gives 500 points per second.
    if (dt > 0) velocity_ = {(c.x - previous_.x) / dt, (c.y - previous_.y) / dt};
    previous_ = c;
    previousTime_ = lastTime_;
    lastTime_ = timestamp;
    if (state() == UIGestureRecognizerState::Possible) {
        int n = static_cast<int>(touches().size());
        CGPoint s = startCentroid();
        if (n >= minTouches_ && n <= maxTouches_ && std::hypot(c.x - s.x, c.y - s.y) >= kHysteresis)
            setState(UIGestureRecognizerState::Began);
    } else if (isInProgress()) {
        setState(UIGestureRecognizerState::Changed);
    }
}

void UIPanGestureRecognizer::touchesEnded(double /*timestamp*/) {
    setState(isInProgress() ? UIGestureRecognizerState::Ended : UIGestureRecognizerState::Failed);
}

void UIPanGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    velocity_ = {};
}

CGVector UIPanGestureRecognizer::mapVector(CGVector v, const UIView* view) const {
    if (!view) return v;
    // Converting both ends and subtracting cancels the view's position, leaving only its effect on
    // direction and length.
    CGPoint a = view->convertPointFromWindow(origin_);
    CGPoint b = view->convertPointFromWindow(CGPoint{origin_.x + v.dx, origin_.y + v.dy});
    return {b.x - a.x, b.y - a.y};
}

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const {
    CGPoint c = centroid();
    CGVector v = mapVector({c.x - origin_.x, c.y - origin_.y}, view);
    return {v.dx, v.dy};
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* view) {
    CGPoint c = centroid();
    CGVector inWindow{translation.x, translation.y};
    if (view) {
        CGPoint local = view->convertPointFromWindow(c);
        CGPoint a = view->convertPointToWindow(local);
        CGPoint b = view->convertPointToWindow(CGPoint{local.x + translation.x, local.y + translation.y});
        inWindow = {b.x - a.x, b.y - a.y};
    }
    origin_ = {c.x - inWindow.dx, c.y - inWindow.dy};
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const {
    CGVector v = mapVector(velocity_, view);
    return {v.dx, v.dy};
}
