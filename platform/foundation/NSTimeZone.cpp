#include "foundation/NSTimeZone.h"

#include <unicode/simpletz.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "foundation/IcuBridge.h"
#include "foundation/WholeNumber.h"

namespace {

constexpr const char* kFallbackZone = "Asia/Shanghai";

// "GMT+8", "UTC-5", "GMT+08:00", "UTC+0530" -> minutes east of GMT.
std::optional<int> parseFixedOffset(std::string_view name) {
    if (!(name.starts_with("GMT") || name.starts_with("UTC"))) return std::nullopt;
    std::string_view rest = name.substr(3);
    if (rest.empty()) return 0;
    const int sign = rest[0] == '+' ? 1 : rest[0] == '-' ? -1 : 0;
    if (sign == 0) return std::nullopt;
    rest.remove_prefix(1);
    std::string digits;
    bool colon = false;
    for (const char c : rest) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == ':' && !colon && (digits.size() == 1 || digits.size() == 2)) {
            colon = true;
            if (digits.size() == 1) digits.insert(digits.begin(), '0');
        } else {
            return std::nullopt;
        }
    }
    std::string_view hourDigits = digits;
    std::string_view minuteDigits = "0";
    if (digits.size() == 1 || digits.size() == 2) {
        if (colon) return std::nullopt;
    } else if (digits.size() == 3 || digits.size() == 4) {
        if (colon && digits.size() != 4) return std::nullopt;
        hourDigits = hourDigits.substr(0, digits.size() - 2);
        minuteDigits = std::string_view(digits).substr(digits.size() - 2);
    } else {
        return std::nullopt;
    }
    const auto hours = str::wholeNumber<int>(hourDigits, 0, 18);
    const auto minutes = str::wholeNumber<int>(minuteDigits, 0, 59);
    if (!hours || !minutes) return std::nullopt;
    return sign * (*hours * 60 + *minutes);
}

std::string fixedName(int minutes) {
    if (minutes == 0) return "GMT";
    const int m = minutes < 0 ? -minutes : minutes;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "GMT%c%02d%02d", minutes < 0 ? '-' : '+', m / 60, m % 60);
    return buffer;
}

std::mutex gMutex;
std::optional<NSTimeZone>& defaultZone() {
    static std::optional<NSTimeZone> zone;
    return zone;
}

NSTimeZone startupZone() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string_view name(tz);
        if (name.starts_with(':')) name.remove_prefix(1);
        if (auto zone = NSTimeZone::timeZoneWithName(name)) return *zone;
    }
    return *NSTimeZone::timeZoneWithName(kFallbackZone);
}

}  // namespace

namespace icubridge {
std::unique_ptr<icu::TimeZone> makeTimeZone(const NSTimeZone& zone) {
    if (const auto minutes = parseFixedOffset(zone.name())) {
        return std::make_unique<icu::SimpleTimeZone>(*minutes * 60 * 1000, toIcu(zone.name()));
    }
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toIcu(zone.name())));
}
}  // namespace icubridge

std::optional<NSTimeZone> NSTimeZone::timeZoneWithName(std::string_view name) {
    if (name == "GMT" || name == "UTC") return NSTimeZone(std::string(name));
    if (const auto minutes = parseFixedOffset(name)) return NSTimeZone(fixedName(*minutes));
    if (name.empty()) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icubridge::toIcu(name)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
    return NSTimeZone(std::string(name));
}

NSTimeZone NSTimeZone::timeZoneForSecondsFromGMT(int seconds) { return NSTimeZone(fixedName(seconds / 60)); }

NSTimeZone NSTimeZone::GMT() { return NSTimeZone("GMT"); }

NSTimeZone NSTimeZone::defaultTimeZone() {
    std::lock_guard lock(gMutex);
    auto& zone = defaultZone();
    if (!zone) zone = startupZone();
    return *zone;
}

void NSTimeZone::setDefaultTimeZone(const NSTimeZone& zone) {
    std::lock_guard lock(gMutex);
    defaultZone() = zone;
}

bool NSTimeZone::setDefaultTimeZone(std::string_view name) {
    const auto zone = timeZoneWithName(name);
    if (!zone) return false;
    setDefaultTimeZone(*zone);
    return true;
}

void NSTimeZone::resetDefaultTimeZone() {
    std::lock_guard lock(gMutex);
    defaultZone().reset();
}

int NSTimeZone::secondsFromGMTForDate(const NSDate& date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    icubridge::makeTimeZone(*this)->getOffset(icubridge::toUDate(date.timeIntervalSince1970()), false, raw, dst,
                                              status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}
