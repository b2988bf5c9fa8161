#pragma once
// One tab of a tab bar: title, image, selected image and badge.
#include <optional>
#include <string>

#include "uikit/UIBarItem.h"

class UITabBarItem : public UIBarItem {
public:
    UITabBarItem() = default;
    UITabBarItem(const std::string& title, const Ref<UIImage>& image, const Ref<UIImage>& selectedImage);

    Ref<UIImage> selectedImage() const { return selectedImage_; }
    void setSelectedImage(const Ref<UIImage>& image);
    // No value: no badge (an empty text shows an empty badge).
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> value);

private:
    Ref<UIImage> selectedImage_;
    std::optional<std::string> badgeValue_;
};
