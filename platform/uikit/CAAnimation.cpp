/*
 * Works out how long an animation runs and passes its start and end to the delegate and
 * completion.
 */
#include "uikit/CAAnimation.h"


double CAAnimation::activeDuration() const {
    double one = duration_ > 0 ? duration_ : 0.25;
    if (autoreverses_) one *= 2;
    if (std::isinf(repeatCount_)) return HUGE_VAL;
    // A count below 1 still plays once. Duration 0 with autoreverse and a count of 3 gives 0.25 ×
    // 2 × 3 = 1.5 s.
    return one * std::max(1.0, repeatCount_);
}

void CAAnimation::notifyStart() {
    if (auto d = delegate()) d->animationDidStart(*this);
}

void CAAnimation::notifyStop(bool finished) {
    if (stopped_) return;
    // Set before the callbacks, so one that stops the animation again causes no second report.
    stopped_ = true;
    auto keepAlive = selfRef<CAAnimation>();
    if (auto d = delegate()) d->animationDidStop(*this, finished);
    if (completion_) {
        auto completion = std::move(completion_);
        completion_ = nullptr;
        completion(finished);
    }
}

