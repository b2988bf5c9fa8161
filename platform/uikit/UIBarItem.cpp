/*
 * Stores what bar items share and calls the single observer from its setters, so that the bar can
 * rebuild. Setting an equal title, label or enabled flag returns early and spares that rebuild.
 */
#include "uikit/UIBarItem.h"

void UIBarItem::setTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    itemDidChange();
}

void UIBarItem::setAccessibilityLabel(const std::string& label) {
    if (label == accessibilityLabel_) return;
    accessibilityLabel_ = label;
    itemDidChange();
}

void UIBarItem::setImage(const Ref<UIImage>& image) {
    // There is no equality check here: setting the same image again still notifies.
    image_ = image;
    itemDidChange();
}

void UIBarItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    itemDidChange();
}

void UIBarItem::setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state) {
    titleAttributes_[state] = attributes;
    itemDidChange();
}

NSTextAttributes UIBarItem::titleTextAttributesForState(UIControlState state) const {
    auto it = titleAttributes_.find(state);
    if (it != titleAttributes_.end()) return it->second;
    // With neither an own entry nor one for Normal, the caller gets default attributes.
    it = titleAttributes_.find(UIControlStateNormal);
    return it != titleAttributes_.end() ? it->second : NSTextAttributes{};
}

void UIBarItem::itemDidChange() {
    if (changeObserver_) changeObserver_();
}
