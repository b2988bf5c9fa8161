/*
 * Converts a notification to and from a dictionary and compares two notifications by content. The
 * constructor and setUserInfo each store an object, which is what lets userInfo, toValue and
 * operator== dereference the pointer without a check.
 */
#include "uikit/UILocalNotification.h"

#include "core/Value.h"

UILocalNotification::UILocalNotification() : userInfo_(std::make_shared<const Value>(Value::object())) {}

const Value& UILocalNotification::userInfo() const { return *userInfo_; }

void UILocalNotification::setUserInfo(const Value& userInfo) {
    // Allocates a new value and leaves the old one alone, since copies of this notification share
    // the pointer and must keep their dictionary.
    userInfo_ = std::make_shared<const Value>(userInfo.is_object() ? userInfo : Value::object());
}

Value UILocalNotification::toValue() const {
    Value v = Value::object();
    if (fireDate) v["fireDate"] = fireDate->timeIntervalSince1970();
    v["timeZone"] = timeZone;
    v["repeatInterval"] = repeatInterval;
    v["alertBody"] = alertBody;
    v["soundName"] = soundName;
    v["applicationIconBadgeNumber"] = applicationIconBadgeNumber;
    v["userInfo"] = *userInfo_;
    return v;
}

std::optional<UILocalNotification> UILocalNotification::fromValue(const Value& v) {
    if (!v.is_object()) return std::nullopt;
    UILocalNotification n;
    // A missing key or a value of another type counts as absent, so one bad field falls back to
    // its default without rejecting the whole notification.
    auto number = [&](const char* key) -> std::optional<double> {
        auto it = v.find(key);
        if (it == v.end() || !it->is_number()) return std::nullopt;
        return it->get<double>();
    };
    auto text = [&](const char* key) -> std::string {
        auto it = v.find(key);
        return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (auto fire = number("fireDate")) n.fireDate = NSDate(*fire);
    n.timeZone = text("timeZone");
    n.repeatInterval = static_cast<long>(number("repeatInterval").value_or(0));
    n.alertBody = text("alertBody");
    n.soundName = text("soundName");
    n.applicationIconBadgeNumber = static_cast<long>(number("applicationIconBadgeNumber").value_or(0));
    if (auto it = v.find("userInfo"); it != v.end()) n.setUserInfo(*it);
    return n;
}

bool UILocalNotification::operator==(const UILocalNotification& o) const {
    // The value -1e300 makes two missing dates equal and keeps a missing date apart from a real
    // one.
    auto fireTime = [](const std::optional<NSDate>& d) { return d ? d->timeIntervalSince1970() : -1e300; };
    return fireTime(fireDate) == fireTime(o.fireDate) && timeZone == o.timeZone &&
           repeatInterval == o.repeatInterval && alertBody == o.alertBody && soundName == o.soundName &&
           applicationIconBadgeNumber == o.applicationIconBadgeNumber && *userInfo_ == *o.userInfo_;
}
