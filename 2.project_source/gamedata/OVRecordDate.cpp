/*
 * Turns times packed as decimal digits into checked calendar fields, and those into minute counts
 * or text. Both readers test the number's range, split it by division and remainder and pass the
 * fields to recordDateChecked(), so they return a real date or nullopt. minutesSinceEpoch() and
 * format() check nothing themselves.
 */
#include "gamedata/OVRecordDate.h"

#include <cstdio>

namespace {

bool recordDateIsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table; recordDateChecked() tests the month before calling
// this.
int recordDateDaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && recordDateIsLeap(y) ? 29 : kDays[m - 1];
}

std::optional<OVRecordDate> recordDateChecked(OVRecordDate d) {
    if (d.year < 1970 || d.year > 9999 || d.month < 1 || d.month > 12) return std::nullopt;
    if (d.day < 1 || d.day > recordDateDaysInMonth(d.year, d.month)) return std::nullopt;
    if (d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59) return std::nullopt;
    return d;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t recordDateDaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: 2016-02-29 belongs to year 2015
    // here.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March; 2016-12-31 gives (153 * 9 + 2) / 5 + 30 = 305.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01;
    // 2016-12-31 gives 730485 + 6149 - 719468 = 17166.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::optional<OVRecordDate> OVRecordDate::fromMinuteDigits(std::int64_t digits) {
    // The bounds fix the digit count at twelve and keep negatives out; 201613011530 passes here
    // and is refused later for month 13.
    if (digits < 197001010000LL || digits > 999912312359LL) return std::nullopt;
    OVRecordDate d;
    d.minute = static_cast<int>(digits % 100);
    d.hour = static_cast<int>(digits / 100 % 100);
    d.day = static_cast<int>(digits / 10000 % 100);
    d.month = static_cast<int>(digits / 1000000 % 100);
    d.year = static_cast<int>(digits / 100000000);
    return recordDateChecked(d);
}

std::optional<OVRecordDate> OVRecordDate::fromDayDigits(std::int64_t digits) {
    if (digits < 19700101 || digits > 99991231) return std::nullopt;
    // hour and minute keep their 0, so a match day reads as midnight.
    OVRecordDate d;
    d.day = static_cast<int>(digits % 100);
    d.month = static_cast<int>(digits / 100 % 100);
    d.year = static_cast<int>(digits / 10000);
    return recordDateChecked(d);
}

std::int64_t OVRecordDate::minutesSinceEpoch() const {
    const std::int64_t days = recordDateDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 24 * 60 + hour * 60 + minute;
}

std::string OVRecordDate::format(const std::string& pattern) const {
    std::string out;
    char buffer[16];  // room for any int, so nothing is cut
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = std::string_view(pattern).substr(i);
        if (rest.starts_with("yyyy")) {
            std::snprintf(buffer, sizeof buffer, "%04d", year);
            out += buffer, i += 4;
            continue;
        }
        // -1 marks no match, since 0 is a real hour or minute and must print as 00.
        int value = -1;
        if (rest.starts_with("MM")) value = month;
        else if (rest.starts_with("dd")) value = day;
        else if (rest.starts_with("HH")) value = hour;
        else if (rest.starts_with("mm")) value = minute;
        if (value >= 0) {
            std::snprintf(buffer, sizeof buffer, "%02d", value);
            out += buffer, i += 2;
            continue;
        }
        out += pattern[i++];
    }
    return out;
}
