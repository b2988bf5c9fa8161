#pragma once
// Layer animations as records: a layer keeps what was added under a key, with
// its parameters, until it completes on the run loop's clock. Nothing is
// interpolated here; the model values are what views and tests read.
#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIColor;
class UIBezierPath;
class CAAnimation;

// An animated value: a number, a geometry value, a colour or a path.
using CAValue =
    std::variant<std::monostate, double, CGPoint, CGSize, CGRect, CGAffineTransform, Ref<UIColor>, Ref<UIBezierPath>>;

class CAAnimationDelegate {
public:
    virtual ~CAAnimationDelegate() = default;
    virtual void animationDidStart(CAAnimation& /*animation*/) {}
    // finished is false when the animation was removed before it ended.
    virtual void animationDidStop(CAAnimation& /*animation*/, bool /*finished*/) {}
};

inline constexpr const char* kCAFillModeRemoved = "removed";
inline constexpr const char* kCAFillModeForwards = "forwards";
inline constexpr const char* kCAFillModeBackwards = "backwards";
inline constexpr const char* kCAFillModeBoth = "both";
// repeatCount for "forever".
inline constexpr double CAAnimationRepeatForever = HUGE_VAL;

class CAAnimation : public NSObject {
public:
    // 0 means the platform default of 0.25 s.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    // Absolute start time on the run loop's clock; 0 starts when added.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool on) { autoreverses_ = on; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool on) { removedOnCompletion_ = on; }
    const std::string& fillMode() const { return fillMode_; }
    void setFillMode(std::string mode) { fillMode_ = std::move(mode); }
    // Name of the timing curve ("easeInEaseOut", "linear", "easeIn", "easeOut", "default").
    const std::string& timingFunction() const { return timing_; }
    void setTimingFunction(std::string name) { timing_ = std::move(name); }

    Ref<CAAnimationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<CAAnimationDelegate> delegate) { delegate_ = std::move(delegate); }
    // Called once with the same flag as animationDidStop.
    void setCompletion(std::function<void(bool finished)> completion) { completion_ = std::move(completion); }

    // Seconds from start to end (duration × repeats × (autoreverses ? 2 : 1));
    // infinity when it repeats forever.
    double activeDuration() const;

    // The layer calls these; they run the delegate and the completion once.
    void notifyStart();
    void notifyStop(bool finished);

private:
    double duration_ = 0;
    double beginTime_ = 0;
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    bool removedOnCompletion_ = true;
    std::string fillMode_ = kCAFillModeRemoved;
    std::string timing_ = "default";
    Weak<CAAnimationDelegate> delegate_;
    std::function<void(bool)> completion_;
    bool stopped_ = false;
};

// Animates one property ("opacity", "position", "transform.rotation.z", ...).
class CAPropertyAnimation : public CAAnimation {
public:
    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }
    bool isAdditive() const { return additive_; }
    void setAdditive(bool on) { additive_ = on; }

private:
    std::string keyPath_;
    bool additive_ = false;
};
