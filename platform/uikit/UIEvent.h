/*
 * Carries the type, time and touches of an event as plain values; the sender fills them in through
 * the setters before passing the event on.
 */
#pragma once
// A touch event: the touches of one moment of a touch sequence.
#include <vector>

#include "core/NSObject.h"

// The forward declaration is enough, as the event only stores references to touches.
class UITouch;

enum class UIEventType { Touches, Motion, RemoteControl, Presses };

class UIEvent : public NSObject {
public:
    UIEventType type() const { return type_; }
    void setType(UIEventType type) { type_ = type; }
    double timestamp() const { return timestamp_; }
    void setTimestamp(double t) { timestamp_ = t; }
    const std::vector<Ref<UITouch>>& allTouches() const { return touches_; }
    void setAllTouches(std::vector<Ref<UITouch>> touches) { touches_ = std::move(touches); }

private:
    UIEventType type_ = UIEventType::Touches;
    double timestamp_ = 0;
    std::vector<Ref<UITouch>> touches_;
};
