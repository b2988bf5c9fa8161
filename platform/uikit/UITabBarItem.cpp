/*
 * Builds tab bar items and reports later changes of the selected image or the badge through
 * itemDidChange.
 */
#include "uikit/UITabBarItem.h"

UITabBarItem::UITabBarItem(const std::string& title, const Ref<UIImage>& image, const Ref<UIImage>& selectedImage)
    : selectedImage_(selectedImage) {
    setTitle(title);
    setImage(image);
}

void UITabBarItem::setSelectedImage(const Ref<UIImage>& image) {
    selectedImage_ = image;
    itemDidChange();
}

void UITabBarItem::setBadgeValue(std::optional<std::string> value) {
    // An equal value reports no change.
    if (value == badgeValue_) return;
    badgeValue_ = std::move(value);
    itemDidChange();
}
