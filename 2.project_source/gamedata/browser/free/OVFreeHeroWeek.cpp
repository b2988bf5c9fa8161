#include "gamedata/browser/free/OVFreeHeroWeek.h"

#include <cstdint>
#include <optional>

#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "foundation/WholeNumber.h"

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

// Month and day of a number read as MMdd, when it names a real day.
std::optional<std::pair<int, int>> freeHeroMonthDay(std::int64_t number) {
    if (number < 101 || number > 1231) return std::nullopt;
    const int month = static_cast<int>(number / 100);
    const int day = static_cast<int>(number % 100);
    static const int kFreeHeroMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kFreeHeroMonthDays[month - 1]) return std::nullopt;
    return std::make_pair(month, day);
}

// How near the year end an update day of the other year is still taken as
// that year's.
constexpr long kFreeHeroYearEndDays = 31;

}  // namespace

bool OVFreeHeroWeek::usesNewLists(const std::string& updateMMdd, int year, int month, int day) {
    const std::int64_t update = str::wholeNumber<std::int64_t>(updateMMdd).value_or(0);
    if (const auto monthDay = freeHeroMonthDay(update)) {
        const long today = freeHeroDayNumber(year, month, day);
        const auto [updateMonth, updateDay] = *monthDay;
        // 29 February only exists in leap years.
        const bool leapDay = updateMonth == 2 && updateDay == 29;
        const auto exists = [leapDay](int y) { return !leapDay || freeHeroIsLeap(y); };
        if (exists(year + 1)) {
            const long ahead = freeHeroDayNumber(year + 1, updateMonth, updateDay) - today;
            if (ahead <= kFreeHeroYearEndDays) return false;
        }
        if (exists(year - 1)) {
            const long back = today - freeHeroDayNumber(year - 1, updateMonth, updateDay);
            if (back <= kFreeHeroYearEndDays) return true;
        }
    }
    return static_cast<std::int64_t>(month) * 100 + day >= update;
}

bool OVFreeHeroWeek::usesNewListsToday(const std::string& updateMMdd) {
    const auto now = NSCalendar::currentCalendar().components(NSDate::now());
    return usesNewLists(updateMMdd, now.year, now.month, now.day);
}
