/*
 * Builds bar items from a title, an image, a system item or a custom view and runs their tap
 * action. The first three kinds store target and action through setTarget, and press() later
 * decides from that state whether the action may run. A new view or tint reaches the observing bar
 * through itemDidChange; a new target or action does not.
 */
#include "uikit/UIBarButtonItem.h"

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

namespace {
// Equal ownership with an empty weak reference means that no target was given. An expired target
// still has its control block and so compares different, which lets press() refuse an action whose
// owner died yet run one that had no owner.
bool isNullTarget(const Weak<NSObject>& target) {
    return !target.owner_before(Weak<NSObject>{}) && !Weak<NSObject>{}.owner_before(target);
}

const char* systemTitle(UIBarButtonSystemItem item) {
    switch (item) {
        case UIBarButtonSystemItem::Done: return "Done";
        case UIBarButtonSystemItem::Cancel: return "Cancel";
        case UIBarButtonSystemItem::Edit: return "Edit";
        case UIBarButtonSystemItem::Save: return "Save";
        default: return "";
    }
}
}  // namespace

UIBarButtonItem::UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style, Weak<NSObject> target,
                                 Action action)
    : style_(style) {
    setTitle(title);
    setTarget(std::move(target), std::move(action));
}

UIBarButtonItem::UIBarButtonItem(const Ref<UIImage>& image, UIBarButtonItemStyle style, Weak<NSObject> target,
                                 Action action)
    : style_(style) {
    setImage(image);
    setTarget(std::move(target), std::move(action));
}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, Weak<NSObject> target, Action action)
    : hasSystemItem_(true), systemItem_(systemItem) {
    setTitle(systemTitle(systemItem));
    if (systemItem == UIBarButtonSystemItem::Done) style_ = UIBarButtonItemStyle::Done;
    setTarget(std::move(target), std::move(action));
}

UIBarButtonItem::UIBarButtonItem(const Ref<UIView>& customView) : customView_(customView) {}

void UIBarButtonItem::setCustomView(const Ref<UIView>& view) {
    customView_ = view;
    itemDidChange();
}

void UIBarButtonItem::setTintColor(const Ref<UIColor>& color) {
    tintColor_ = color;
    itemDidChange();
}

void UIBarButtonItem::setTarget(Weak<NSObject> target, Action action) {
    // Must be read before the move below empties target.
    hasTarget_ = !isNullTarget(target);
    target_ = std::move(target);
    action_ = std::move(action);
}

bool UIBarButtonItem::press() {
    if (!isEnabled() || !action_) return false;
    // These locals keep target, item and action alive during the call, since the action may
    // release the item or replace action_ through setTarget.
    Ref<NSObject> keepTarget;
    if (hasTarget_) {
        keepTarget = target_.lock();
        if (!keepTarget) return false;
    }
    auto self = selfRef<UIBarButtonItem>();
    auto action = action_;
    action(*self);
    return true;
}
