#include "gamedata/browser/free/OVFreeHeroWeek.h"

#include <cstdlib>
#include <optional>

#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long freeHeroDayNumber(int year, int month, int day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool freeHeroIsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::optional<std::pair<int, int>> freeHeroMonthDay(const std::string& text) {
    if (text.size() != 4) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const int month = std::atoi(text.substr(0, 2).c_str());
    const int day = std::atoi(text.substr(2, 2).c_str());
    static const int kFreeHeroMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kFreeHeroMonthDays[month - 1]) return std::nullopt;
    return std::make_pair(month, day);
}

}  // namespace

bool OVFreeHeroWeek::usesNewLists(const std::string& updateMMdd, int year, int month, int day) {
    const auto update = freeHeroMonthDay(updateMMdd);
    if (!update) return true;
    const long today = freeHeroDayNumber(year, month, day);
    std::optional<long> nearest;
    for (int y = year - 1; y <= year + 1; ++y) {
        // 29 February only exists in leap years.
        if (update->first == 2 && update->second == 29 && !freeHeroIsLeap(y)) continue;
        const long candidate = freeHeroDayNumber(y, update->first, update->second);
        if (!nearest || std::labs(candidate - today) < std::labs(*nearest - today)) nearest = candidate;
    }
    return !nearest || today >= *nearest;
}

bool OVFreeHeroWeek::usesNewListsToday(const std::string& updateMMdd) {
    const auto now = NSCalendar::currentCalendar().components(NSDate::now());
    return usesNewLists(updateMMdd, now.year, now.month, now.day);
}
