#pragma once
// Controls: state flags and target–action per event. Touches arrive through
// the responder methods (touchesBegan/Moved/Ended/Cancelled), which the
// touch driver calls on the hit view: a touch that starts and ends inside
// sends TouchDown then TouchUpInside; disabled controls track nothing and
// send nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "uikit/UIView.h"

using UIControlEvents = std::uint32_t;
inline constexpr UIControlEvents UIControlEventTouchDown = 1 << 0;
inline constexpr UIControlEvents UIControlEventTouchDownRepeat = 1 << 1;
inline constexpr UIControlEvents UIControlEventTouchDragInside = 1 << 2;
inline constexpr UIControlEvents UIControlEventTouchDragOutside = 1 << 3;
inline constexpr UIControlEvents UIControlEventTouchDragEnter = 1 << 4;
inline constexpr UIControlEvents UIControlEventTouchDragExit = 1 << 5;
inline constexpr UIControlEvents UIControlEventTouchUpInside = 1 << 6;
inline constexpr UIControlEvents UIControlEventTouchUpOutside = 1 << 7;
inline constexpr UIControlEvents UIControlEventTouchCancel = 1 << 8;
inline constexpr UIControlEvents UIControlEventValueChanged = 1 << 12;
inline constexpr UIControlEvents UIControlEventPrimaryActionTriggered = 1 << 13;
inline constexpr UIControlEvents UIControlEventEditingDidBegin = 1 << 16;
inline constexpr UIControlEvents UIControlEventEditingChanged = 1 << 17;
inline constexpr UIControlEvents UIControlEventEditingDidEnd = 1 << 18;
inline constexpr UIControlEvents UIControlEventEditingDidEndOnExit = 1 << 19;
inline constexpr UIControlEvents UIControlEventAllTouchEvents = 0x00000FFF;
inline constexpr UIControlEvents UIControlEventAllEditingEvents = 0x000F0000;
inline constexpr UIControlEvents UIControlEventAllEvents = 0xFFFFFFFF;

using UIControlState = std::uint32_t;
inline constexpr UIControlState UIControlStateNormal = 0;
inline constexpr UIControlState UIControlStateHighlighted = 1 << 0;
inline constexpr UIControlState UIControlStateDisabled = 1 << 1;
inline constexpr UIControlState UIControlStateSelected = 1 << 2;

enum class UIControlContentHorizontalAlignment { Center, Left, Right, Fill, Leading, Trailing };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class UIControl : public UIView {
public:
    using Action = std::function<void(UIControl& sender, UIEvent* event)>;

    explicit UIControl(const CGRect& frame = CGRect()) : UIView(frame) {}

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // Normal, or the combination of Highlighted, Disabled and Selected.
    UIControlState state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment a);

    // The action runs for each event in `events` while the target lives; a
    // null target means the action has no owner and always runs.
    void addTarget(Weak<NSObject> target, Action action, UIControlEvents events);
    template <class T>
    void addTarget(const Ref<T>& target, Action action, UIControlEvents events) {
        addTarget(Weak<NSObject>(std::static_pointer_cast<NSObject>(target)), std::move(action), events);
    }
    // Removes the target's actions for these events (a null target: every action).
    void removeTarget(const NSObject* target, UIControlEvents events);
    // The events that have at least one action.
    UIControlEvents allControlEvents() const;
    std::size_t actionCount(UIControlEvents events) const;
    // Runs the actions of these events now (also on a disabled control).
    void sendActionsForControlEvents(UIControlEvents events, UIEvent* event = nullptr);

    // Tracking hooks (the platform's names) for subclasses.
    virtual bool beginTrackingWithTouch(UITouch& touch, UIEvent* event);
    virtual bool continueTrackingWithTouch(UITouch& touch, UIEvent* event);
    virtual void endTrackingWithTouch(UITouch* touch, UIEvent* event);
    virtual void cancelTrackingWithEvent(UIEvent* event);

    // A disabled control is not hit: touches go to what lies behind it.
    Ref<UIView> hitTest(CGPoint point, UIEvent* event) override;

    void touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

protected:
    // Subclasses redraw or re-layout when a state flag changes.
    virtual void stateDidChange() {}

private:
    struct TargetAction {
        Weak<NSObject> target;
        bool hasTarget = false;
        Action action;
        UIControlEvents events = 0;
    };
    std::vector<TargetAction> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    UIControlContentHorizontalAlignment hAlign_ = UIControlContentHorizontalAlignment::Center;
    UIControlContentVerticalAlignment vAlign_ = UIControlContentVerticalAlignment::Center;
};
