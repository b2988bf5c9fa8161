/*
 * Turns the touches a view receives into control events and runs the actions registered for them.
 * Each touch handler looks at the first touch, updates the tracking, inside and highlight flags,
 * calls the matching tracking hook, and then passes a set of event bits to
 * sendActionsForControlEvents. Flags that feed state() report real changes through stateDidChange,
 * so setting the same value again costs nothing.
 */
#include "uikit/UIControl.h"

#include "uikit/UITouch.h"

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled && tracking_) cancelTrackingWithEvent(nullptr);
    stateDidChange();
}

void UIControl::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

// Flags combine as bits: highlighted and selected together give 1 | 4 = 5. Normal is 0, so it
// cannot be tested with a bitwise and.
UIControlState UIControl::state() const {
    UIControlState s = UIControlStateNormal;
    if (highlighted_) s |= UIControlStateHighlighted;
    if (!enabled_) s |= UIControlStateDisabled;
    if (selected_) s |= UIControlStateSelected;
    return s;
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment a) {
    hAlign_ = a;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment a) {
    vAlign_ = a;
    setNeedsLayout();
}

void UIControl::addTarget(Weak<NSObject> target, Action action, UIControlEvents events) {
    if (!action || events == 0) return;
    // Recorded now, before the move empties the pointer, because later an expired target and one
    // that was never given look alike. An action without a target runs forever; one whose target
    // has died must not.
    bool hasTarget = !target.expired();
    actions_.push_back({std::move(target), hasTarget, std::move(action), events});
}

void UIControl::removeTarget(const NSObject* target, UIControlEvents events) {
    for (auto& entry : actions_) {
        // A given target skips ownerless entries and those of other or dead targets; a null target
        // skips nothing.
        if (target && (!entry.hasTarget || entry.target.lock().get() != target)) continue;
        // Only the named events go: an entry for TouchDown and TouchUpInside (0x41) that loses
        // TouchUpInside (0x40) stays with 0x01. Entries left with no events are erased below.
        entry.events &= ~events;
    }
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [](const TargetAction& e) { return e.events == 0; }),
                   actions_.end());
}

UIControlEvents UIControl::allControlEvents() const {
    UIControlEvents all = 0;
    for (const auto& entry : actions_) all |= entry.events;
    return all;
}

std::size_t UIControl::actionCount(UIControlEvents events) const {
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [&](const TargetAction& e) { return (e.events & events) != 0; }));
}

void UIControl::sendActionsForControlEvents(UIControlEvents events, UIEvent* event) {
    // Holds the control until this function returns, so an action that drops the last other
    // reference does not destroy it in the middle of the loop.
    auto keep = selfRef<UIControl>();
    // Actions may add or remove actions: run over a copy.
    auto actions = actions_;
    // Events go out from the lowest bit up, so TouchUpInside precedes PrimaryActionTriggered, and
    // an action registered for both runs twice. The loop ends when the shift pushes bit 31 out and
    // leaves 0.
    for (UIControlEvents bit = 1; bit != 0; bit <<= 1) {
        if (!(events & bit)) continue;
        for (auto& entry : actions) {
            if (!(entry.events & bit)) continue;
            // The locked reference keeps the target alive while its action runs. Entries of dead
            // targets are passed over here but stay in the list, so actionCount still includes
            // them.
            Ref<NSObject> target = entry.target.lock();
            if (entry.hasTarget && !target) continue;
            entry.action(*this, event);
        }
    }
}

Ref<UIView> UIControl::hitTest(CGPoint point, UIEvent* event) {
    // Returning null before the base search also hides the subviews of a disabled control from
    // touches.
    return enabled_ ? UIView::hitTest(point, event) : nullptr;
}

// The result becomes tracking_: once this or continueTrackingWithTouch returns false, the later
// hooks are not called for that touch, though highlighting and actions carry on.
bool UIControl::beginTrackingWithTouch(UITouch& /*touch*/, UIEvent* /*event*/) { return true; }
bool UIControl::continueTrackingWithTouch(UITouch& /*touch*/, UIEvent* /*event*/) { return true; }
void UIControl::endTrackingWithTouch(UITouch* /*touch*/, UIEvent* /*event*/) {}
void UIControl::cancelTrackingWithEvent(UIEvent* /*event*/) {}

void UIControl::touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (!enabled_ || touches.empty()) return;
    UITouch& touch = *touches.front();
    touchInside_ = true;
    tracking_ = beginTrackingWithTouch(touch, event);
    setHighlighted(true);
    UIControlEvents events = UIControlEventTouchDown;
    if (touch.tapCount() > 1) events |= UIControlEventTouchDownRepeat;
    sendActionsForControlEvents(events, event);
}

void UIControl::touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (!enabled_ || touches.empty()) return;
    UITouch& touch = *touches.front();
    bool inside = pointInside(touch.locationInView(this), event);
    bool wasInside = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    if (tracking_) tracking_ = continueTrackingWithTouch(touch, event);
    UIControlEvents events = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    // Enter and Exit are sent only on a crossing, together with the plain drag event: moving out
    // sends DragOutside, then DragExit; the next move outside sends DragOutside alone.
    if (inside != wasInside) events |= inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    sendActionsForControlEvents(events, event);
}

void UIControl::touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    if (!enabled_ || touches.empty()) return;
    UITouch& touch = *touches.front();
    bool inside = pointInside(touch.locationInView(this), event);
    touchInside_ = inside;
    if (tracking_) endTrackingWithTouch(&touch, event);
    // Cleared after the end hook, which still sees isTracking() as true, and before the actions,
    // which see false. touchInside_ keeps its final value while the actions run.
    tracking_ = false;
    setHighlighted(false);
    UIControlEvents events = inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside;
    if (inside) events |= UIControlEventPrimaryActionTriggered;
    sendActionsForControlEvents(events, event);
    touchInside_ = false;
}

void UIControl::touchesCancelled(const std::vector<Ref<UITouch>>& /*touches*/, UIEvent* event) {
    // A cancel that finds the control neither tracking nor highlighted sends no TouchCancel.
    if (!tracking_ && !highlighted_) return;
    if (tracking_) cancelTrackingWithEvent(event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel, event);
}
