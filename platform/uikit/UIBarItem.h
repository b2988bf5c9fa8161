#pragma once
// What bar button items and tab bar items share: title, image, enabled flag,
// tag and title text attributes per control state. Bars observe their items
// through itemDidChange().
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/NSObject.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIControl.h"

class UIImage;

class UIBarItem : public NSObject {
public:
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    Ref<UIImage> image() const { return image_; }
    void setImage(const Ref<UIImage>& image);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // The name a person and a script know an item by when it shows only a
    // picture; its button carries it.
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const std::string& label);
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }

    // Attributes for a state (Normal, Selected, Highlighted, Disabled); a
    // state without its own attributes uses Normal's.
    void setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state);
    NSTextAttributes titleTextAttributesForState(UIControlState state) const;

    // The bar showing this item rebuilds when it changes (one observer).
    void setChangeObserver(std::function<void()> observer) { changeObserver_ = std::move(observer); }

protected:
    void itemDidChange();

private:
    std::string title_;
    std::string accessibilityLabel_;
    Ref<UIImage> image_;
    bool enabled_ = true;
    std::int64_t tag_ = 0;
    std::map<UIControlState, NSTextAttributes> titleAttributes_;
    std::function<void()> changeObserver_;
};
