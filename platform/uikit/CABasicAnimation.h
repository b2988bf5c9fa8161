/*
 * Records the values and spring parameters for a change of one property; nothing here computes
 * with them.
 */
#pragma once
#include "uikit/CAAnimation.h"

class CABasicAnimation : public CAPropertyAnimation {
public:
    static Ref<CABasicAnimation> animationWithKeyPath(const std::string& keyPath) {
        auto animation = New<CABasicAnimation>();
        animation->setKeyPath(keyPath);
        return animation;
    }

    const CAValue& fromValue() const { return from_; }
    void setFromValue(CAValue v) { from_ = std::move(v); }
    const CAValue& toValue() const { return to_; }
    void setToValue(CAValue v) { to_ = std::move(v); }
    const CAValue& byValue() const { return by_; }
    void setByValue(CAValue v) { by_ = std::move(v); }

    // Spring parameters, set by spring view animations (0 when not a spring).
    CGFloat damping() const { return damping_; }
    CGFloat initialVelocity() const { return velocity_; }
    // Sets both parameters together, so a spring never has one without the other being given.
    void setSpring(CGFloat damping, CGFloat initialVelocity) { damping_ = damping, velocity_ = initialVelocity; }

private:
    // Each value starts as std::monostate, which means not set, so a reader has to check which
    // alternative is held before using it.
    CAValue from_, to_, by_;
    CGFloat damping_ = 0, velocity_ = 0;
};
