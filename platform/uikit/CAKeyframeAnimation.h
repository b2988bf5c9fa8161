/*
 * Records a property's course through several values or along a path, together with the times and
 * the calculation mode.
 */
#pragma once
#include "uikit/CAAnimation.h"

class CAKeyframeAnimation : public CAPropertyAnimation {
public:
    static Ref<CAKeyframeAnimation> animationWithKeyPath(const std::string& keyPath) {
        auto animation = New<CAKeyframeAnimation>();
        animation->setKeyPath(keyPath);
        return animation;
    }

    const std::vector<CAValue>& values() const { return values_; }
    void setValues(std::vector<CAValue> values) { values_ = std::move(values); }
    // Fractions 0..1 of the duration, one per value.
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    // Stored as given, so the caller keeps this list as long as values(). With a duration of 2 s,
    // a time of 0.25 means 0.5 s after the start.
    void setKeyTimes(std::vector<double> times) { keyTimes_ = std::move(times); }
    const Ref<UIBezierPath>& path() const { return path_; }
    // Setting a path leaves the values in place, and the reverse; the path is null until set.
    void setPath(Ref<UIBezierPath> path) { path_ = std::move(path); }
    const std::string& calculationMode() const { return calculationMode_; }
    void setCalculationMode(std::string mode) { calculationMode_ = std::move(mode); }

private:
    std::vector<CAValue> values_;
    std::vector<double> keyTimes_;
    Ref<UIBezierPath> path_;
    std::string calculationMode_ = "linear";
};
