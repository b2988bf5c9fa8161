/*
 * Runs the part of gesture recognition that concrete recognisers share. handleTouches filters an
 * event, stores the finger positions and calls the hook for its phase; the hooks, or blocks they
 * schedule, move the state through setState, which consults the delegate and runs the actions. A
 * finished recogniser ignores input until a Began event resets it. Ids of pending timers sit in
 * scheduled_, so that reset, cancellation and destruction can drop them.
 */
#include "uikit/UIGestureRecognizer.h"

#include "uikit/UIView.h"

UIGestureRecognizer::UIGestureRecognizer(Action action) { addTarget({}, std::move(action)); }

UIGestureRecognizer::~UIGestureRecognizer() { cancelScheduled(); }

void UIGestureRecognizer::addTarget(Weak<NSObject> target, Action action) {
    if (!action) return;
    // Read before the move empties target. The flag later lets sendActions tell an owner that has
    // died from a pair added without one.
    bool hasTarget = !target.expired();
    targets_.push_back({std::move(target), hasTarget, std::move(action)});
}

void UIGestureRecognizer::removeTarget(const NSObject* target) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const TargetAction& t) {
                                      // A null argument removes every pair. Ownerless pairs can go
                                      // no other way, since a non-null target matches just those
                                      // with hasTarget set.
                                      return !target || (t.hasTarget && t.target.lock().get() == target);
                                  }),
                   targets_.end());
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    // Set before the cancellation, so its actions already see the recogniser as disabled.
    enabled_ = enabled;
    if (!enabled && isInProgress()) {
        cancelScheduled();
        setState(UIGestureRecognizerState::Cancelled);
    }
}

CGPoint UIGestureRecognizer::centroid() const {
    // Keeps a location readable after the fingers lift, for instance in a timer block, and avoids
    // dividing by zero.
    if (touches_.empty()) return lastCentroid_;
    CGPoint sum;
    for (const auto& p : touches_) sum.x += p.x, sum.y += p.y;
    return {sum.x / touches_.size(), sum.y / touches_.size()};
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    CGPoint p = centroid();
    return view ? view->convertPointFromWindow(p) : p;
}

CGPoint UIGestureRecognizer::locationOfTouch(std::size_t index, const UIView* view) const {
    if (index >= touches_.size()) return locationInView(view);
    return view ? view->convertPointFromWindow(touches_[index]) : touches_[index];
}

bool UIGestureRecognizer::isInProgress() const {
    return state_ == UIGestureRecognizerState::Began || state_ == UIGestureRecognizerState::Changed;
}

bool UIGestureRecognizer::isFinished() const {
    return state_ == UIGestureRecognizerState::Ended || state_ == UIGestureRecognizerState::Cancelled ||
           state_ == UIGestureRecognizerState::Failed;
}

void UIGestureRecognizer::handleTouches(UITouchPhase phase, const std::vector<CGPoint>& windowPoints,
                                        double timestamp) {
    if (!enabled_) return;
    // An action or delegate may drop the last outside reference; this one keeps the object alive
    // until the method returns.
    auto keep = selfRef<UIGestureRecognizer>();
    if (phase == UITouchPhase::Began) {
        // A new sequence after a finished one starts from Possible; a pending
        // multi-tap keeps its state and counts this as its next touch.
        if (isFinished()) reset();
        // A refusal by the delegate lasts until the next Began, which asks again.
        ignoring_ = false;
        if (auto d = delegate(); d && !windowPoints.empty() &&
                                 !d->gestureRecognizerShouldReceiveTouch(*this, windowPoints.front())) {
            ignoring_ = true;
            return;
        }
    }
    if (ignoring_ || isFinished()) return;
    // An added finger or the next tap of a pending multi-tap is not fresh, so the start time and
    // place stay those of the first touch.
    bool fresh = phase == UITouchPhase::Began && state_ == UIGestureRecognizerState::Possible && touches_.empty() &&
                 scheduled_.empty();
    // An event without points keeps the previous positions for the hook.
    if (!windowPoints.empty()) touches_ = windowPoints;
    if (fresh) {
        startTime_ = timestamp;
        startCentroid_ = centroid();
    }
    lastCentroid_ = centroid();
    switch (phase) {
        case UITouchPhase::Began: touchesBegan(timestamp); break;
        case UITouchPhase::Moved:
        case UITouchPhase::Stationary: touchesMoved(timestamp); break;
        case UITouchPhase::Ended: touchesEnded(timestamp); break;
        case UITouchPhase::Cancelled: touchesCancelled(timestamp); break;
    }
    // Cleared after the hook, which still needs the final positions.
    if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled) {
        lastCentroid_ = centroid();
        touches_.clear();
    }
}

void UIGestureRecognizer::touchesCancelled(double /*timestamp*/) {
    cancelScheduled();
    if (isInProgress()) {
        setState(UIGestureRecognizerState::Cancelled);
    } else if (state_ == UIGestureRecognizerState::Possible) {
        setState(UIGestureRecognizerState::Failed);
    }
}

void UIGestureRecognizer::reset() {
    cancelScheduled();
    // Assigned directly, so a reset runs no actions.
    state_ = UIGestureRecognizerState::Possible;
    touches_.clear();
}

bool UIGestureRecognizer::shouldRecognizeSimultaneouslyWith(UIGestureRecognizer& other) {
    if (auto d = delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(*this, other)) return true;
    if (auto d = other.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(other, *this)) return true;
    return false;
}

void UIGestureRecognizer::failBecauseOtherRecognized() {
    cancelScheduled();
    if (isInProgress()) {
        setState(UIGestureRecognizerState::Cancelled);
    } else if (state_ == UIGestureRecognizerState::Possible) {
        setState(UIGestureRecognizerState::Failed);
    }
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state) {
    // Ended after Began is not put to the delegate again, because Began already was.
    if (state == UIGestureRecognizerState::Began ||
        (state == UIGestureRecognizerState::Ended && state_ == UIGestureRecognizerState::Possible)) {
        if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) {
            cancelScheduled();
            state_ = UIGestureRecognizerState::Failed;
            return;
        }
    }
    // Stored first, so the actions read the new state.
    state_ = state;
    if (state != UIGestureRecognizerState::Failed && state != UIGestureRecognizerState::Possible) sendActions();
}

void UIGestureRecognizer::sendActions() {
    auto keep = selfRef<UIGestureRecognizer>();
    // Iterating over a copy lets an action add or remove targets; the change counts from the next
    // send.
    auto targets = targets_;
    for (auto& t : targets) {
        Ref<NSObject> target = t.target.lock();
        if (t.hasTarget && !target) continue;
        t.action(*this);
    }
}

void UIGestureRecognizer::schedule(double delay, std::function<void()> block) {
    Weak<UIGestureRecognizer> weak = selfRef<UIGestureRecognizer>();
    // The block needs its own id, which is known once postAfter returns, so both share this cell.
    auto holder = std::make_shared<RunLoop::TaskId>(0);
    *holder = RunLoop::main().postAfter(delay, [weak, holder, block = std::move(block)] {
        auto self = weak.lock();
        if (!self) return;
        auto& list = self->scheduled_;
        // Removed before the block runs, so a cancelScheduled call inside it concerns other timers
        // only.
        list.erase(std::remove(list.begin(), list.end(), *holder), list.end());
        block();
    });
    scheduled_.push_back(*holder);
}

void UIGestureRecognizer::cancelScheduled() {
    for (auto id : scheduled_) RunLoop::main().cancel(id);
    scheduled_.clear();
}
