#pragma once
// A button of a navigation bar (or toolbar): a title, an image or a custom
// view, with a target–action block that the bar runs when the item is
// tapped. Custom views handle their own touches.
#include <functional>
#include <string>

#include "uikit/UIBarItem.h"

class UIView;
class UIColor;

enum class UIBarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

enum class UIBarButtonSystemItem { Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Search, Refresh, Stop };

class UIBarButtonItem : public UIBarItem {
public:
    using Action = std::function<void(UIBarButtonItem& sender)>;

    UIBarButtonItem() = default;
    // The action runs while the target lives; a null target means the action
    // has no owner and always runs (as with controls).
    UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style, Weak<NSObject> target, Action action);
    UIBarButtonItem(const Ref<UIImage>& image, UIBarButtonItemStyle style, Weak<NSObject> target, Action action);
    // Done, Cancel, Edit and Save carry their English title; the others none.
    UIBarButtonItem(UIBarButtonSystemItem systemItem, Weak<NSObject> target, Action action);
    explicit UIBarButtonItem(const Ref<UIView>& customView);

    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style) { style_ = style; }
    bool isSystemItem() const { return hasSystemItem_; }
    UIBarButtonSystemItem systemItem() const { return systemItem_; }
    Ref<UIView> customView() const { return customView_; }
    void setCustomView(const Ref<UIView>& view);
    Ref<UIColor> tintColor() const { return tintColor_; }
    void setTintColor(const Ref<UIColor>& color);
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width) { width_ = width; }

    void setTarget(Weak<NSObject> target, Action action);
    bool hasAction() const { return static_cast<bool>(action_); }
    // What a tap on the item does: runs the action when enabled and the
    // target (if any) lives. True when it ran.
    bool press();

private:
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
    bool hasSystemItem_ = false;
    UIBarButtonSystemItem systemItem_ = UIBarButtonSystemItem::Done;
    Ref<UIView> customView_;
    Ref<UIColor> tintColor_;
    CGFloat width_ = 0;
    Weak<NSObject> target_;
    bool hasTarget_ = false;
    Action action_;
};
