#pragma once
// One finger on the screen. Touches are made by the touch driver (tests and
// the event loop), which keeps one object per finger for a whole sequence.
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIView;

enum class UITouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class UITouch : public NSObject {
public:
    UITouchPhase phase() const { return phase_; }
    void setPhase(UITouchPhase phase) { phase_ = phase; }
    double timestamp() const { return timestamp_; }
    void setTimestamp(double t) { timestamp_ = t; }
    int tapCount() const { return tapCount_; }
    void setTapCount(int count) { tapCount_ = count; }

    // Where the finger is in the coordinates of the top-most view of the tree
    // (the window).
    CGPoint locationInWindow() const { return location_; }
    CGPoint previousLocationInWindow() const { return previousLocation_; }
    // Moves the finger: the old location becomes the previous one.
    void setLocationInWindow(CGPoint point);

    // The view the touch started in (found by hit-testing).
    Ref<UIView> view() const { return view_.lock(); }
    void setView(const Ref<UIView>& view) { view_ = view; }

    // Location in a view's coordinates; null means window coordinates.
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;

private:
    UITouchPhase phase_ = UITouchPhase::Began;
    double timestamp_ = 0;
    int tapCount_ = 1;
    CGPoint location_;
    CGPoint previousLocation_;
    bool hasLocation_ = false;
    Weak<UIView> view_;
};
