/*
 * Remembers where a finger is and was in window coordinates and converts both on request; the
 * first point set also becomes the previous one.
 */
#include "uikit/UITouch.h"

#include "uikit/UIView.h"

void UITouch::setLocationInWindow(CGPoint point) {
    previousLocation_ = hasLocation_ ? location_ : point;
    location_ = point;
    hasLocation_ = true;
}

CGPoint UITouch::locationInView(const UIView* view) const {
    return view ? view->convertPointFromWindow(location_) : location_;
}

CGPoint UITouch::previousLocationInView(const UIView* view) const {
    return view ? view->convertPointFromWindow(previousLocation_) : previousLocation_;
}
