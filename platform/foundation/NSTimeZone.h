#pragma once
// Time zones by name: IANA names ("Asia/Shanghai", "America/New_York"),
// "GMT"/"UTC", and fixed offsets written "GMT+8", "UTC+8", "GMT+08:00" or
// "UTC-0530" (named "GMT+0800" style once made).
//
// The device (default) zone is process-wide and settable for tests and the
// simulator; it starts from the TZ environment variable when that names a
// known zone, else "Asia/Shanghai".
#include <optional>
#include <string>
#include <string_view>

#include "foundation/NSDate.h"

class NSTimeZone {
public:
    static std::optional<NSTimeZone> timeZoneWithName(std::string_view name);
    static NSTimeZone timeZoneForSecondsFromGMT(int seconds);
    static NSTimeZone GMT();

    // The device's zone.
    static NSTimeZone defaultTimeZone();
    static NSTimeZone systemTimeZone() { return defaultTimeZone(); }
    static void setDefaultTimeZone(const NSTimeZone& zone);
    // False (and no change) for an unknown name.
    static bool setDefaultTimeZone(std::string_view name);
    // Back to the start-up choice (TZ or "Asia/Shanghai"), for test resets.
    static void resetDefaultTimeZone();

    const std::string& name() const { return name_; }
    int secondsFromGMTForDate(const NSDate& date) const;
    int secondsFromGMT() const { return secondsFromGMTForDate(NSDate::now()); }

    bool operator==(const NSTimeZone& other) const { return name_ == other.name_; }

private:
    explicit NSTimeZone(std::string name) : name_(std::move(name)) {}
    std::string name_;
};
