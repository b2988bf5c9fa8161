#pragma once
// The kinds of notification the app asks the user to allow (badge, sound,
// alert); categories are not modelled.
#include <cstdint>

using UIUserNotificationType = std::uint32_t;
inline constexpr UIUserNotificationType UIUserNotificationTypeNone = 0;
inline constexpr UIUserNotificationType UIUserNotificationTypeBadge = 1u << 0;
inline constexpr UIUserNotificationType UIUserNotificationTypeSound = 1u << 1;
inline constexpr UIUserNotificationType UIUserNotificationTypeAlert = 1u << 2;

struct UIUserNotificationSettings {
    UIUserNotificationType types = UIUserNotificationTypeNone;
    bool operator==(const UIUserNotificationSettings&) const = default;
};
