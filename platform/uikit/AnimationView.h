#pragma once
// A view that plays a named entrance animation with a duration and a delay
// on the run loop's clock. "slideDown" moves the whole view from
// kSlideDownDistance points above its place down into place; an unknown name
// shows the view in place without animation.
#include <string>

#include "uikit/UIView.h"

class AnimationView : public UIView {
public:
    static constexpr const char* kSlideDown = "slideDown";
    static constexpr CGFloat kSlideDownDistance = 300;

    explicit AnimationView(const CGRect& frame = CGRect()) : UIView(frame) {}

    const std::string& animation() const { return animation_; }
    void setAnimation(const std::string& name) { animation_ = name; }
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    double delay() const { return delay_; }
    void setDelay(double seconds) { delay_ = seconds; }

    // Plays animation() with duration() and delay().
    void animate();
    // Ends a running animation at its end state.
    void stopAnimating();

private:
    std::string animation_;
    double duration_ = 0.3;
    double delay_ = 0;
};
