#include "demo-server/DemoSeason.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace demo {

namespace {

constexpr double kHour = 3600.0;
constexpr double kZoneOffset = 8 * kHour;

// The day in the players' zone of the instant `demoTime` moved by `shift`:
// the fake moves the instant, and a player reads its day there.
std::tm movedDay(double demoTime, double shift) {
    const auto seconds = static_cast<std::time_t>(std::floor(demoTime + shift + kZoneOffset));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

DemoSeason::DemoSeason(double now) : shift_(std::floor((now - kDemoMoment) / kHour) * kHour) {}

std::string DemoSeason::monthDay(double demoTime) const {
    const std::tm parts = movedDay(demoTime, shift_);
    char text[8];
    std::snprintf(text, sizeof text, "%02d.%02d", (parts.tm_mon + 1) % 100, parts.tm_mday % 100);
    return text;
}

std::int64_t DemoSeason::dateNumber(double demoTime) const {
    const std::tm parts = movedDay(demoTime, shift_);
    return (parts.tm_year + 1900) * 10000LL + (parts.tm_mon + 1) * 100LL + parts.tm_mday;
}

}  // namespace demo
