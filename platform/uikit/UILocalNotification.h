#pragma once
// A local notification as the app schedules it with the application: when it
// fires, what it says and the dictionary it carries. A value: a delivered copy
// compares equal to the scheduled one, which is how cancelling a delivered
// notification finds it.
#include <memory>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "foundation/NSDate.h"

class UILocalNotification {
public:
    UILocalNotification();

    std::optional<NSDate> fireDate;
    // Time-zone name; empty means the fire date is absolute.
    std::string timeZone;
    // A calendar unit value; 0 does not repeat.
    long repeatInterval = 0;
    std::string alertBody;
    std::string soundName;
    long applicationIconBadgeNumber = 0;

    // A dictionary; an empty object when none was set.
    const Value& userInfo() const;
    void setUserInfo(const Value& userInfo);

    // The notification as a dictionary ("fireDate" seconds since 1970,
    // "alertBody", "soundName", "userInfo", ...), as launch options carry it,
    // and back. fromValue of anything but a dictionary gives nullopt.
    Value toValue() const;
    static std::optional<UILocalNotification> fromValue(const Value& value);

    bool operator==(const UILocalNotification& other) const;

private:
    std::shared_ptr<const Value> userInfo_;
};

// The default sound's name.
inline constexpr const char* UILocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";
