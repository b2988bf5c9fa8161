#pragma once
// What the notification centre of system version 10 and later schedules: a
// request with an identifier, its content and a time-interval trigger.
#include <optional>
#include <string>

#include "core/Value.h"

struct UNNotificationContent {
    std::string title;
    std::string body;
    // Empty: silent; "default" is the default sound.
    std::string sound;
    // A dictionary handed back with the delivered notification.
    Value userInfo = Value::object();
};

inline constexpr const char* UNNotificationSoundDefault = "default";

struct UNTimeIntervalNotificationTrigger {
    double timeInterval = 0;
    bool repeats = false;
};

struct UNNotificationRequest {
    std::string identifier;
    UNNotificationContent content;
    // None: delivered at once.
    std::optional<UNTimeIntervalNotificationTrigger> trigger;
};

// A delivered request with the time (run-loop clock) it was delivered.
struct UNNotification {
    UNNotificationRequest request;
    double date = 0;
};

enum UNAuthorizationOptions : unsigned {
    UNAuthorizationOptionBadge = 1 << 0,
    UNAuthorizationOptionSound = 1 << 1,
    UNAuthorizationOptionAlert = 1 << 2,
};

enum class UNAuthorizationStatus { NotDetermined = 0, Denied = 1, Authorized = 2 };

struct UNNotificationSettings {
    UNAuthorizationStatus authorizationStatus = UNAuthorizationStatus::NotDetermined;
};
