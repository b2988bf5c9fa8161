/*
 * Turns Unix seconds into calendar fields by plain arithmetic. localTimeFromSeconds hands the
 * process-wide offset to localTimeWithOffset, which splits days from the time of day and then
 * walks through years and months. The C library is asked for the zone once, and that cached offset
 * is the only state the conversions share.
 */
#include "util/XYLocalTime.h"

#include <ctime>

XYLocalTime& XYLocalTime::instance() {
    static XYLocalTime shared;
    return shared;
}

long XYLocalTime::processOffset() {
    // Initialised once, even when several threads call first together; a later change of zone or
    // daylight saving goes unseen until the process restarts.
    static const long offset = [] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_gmtoff;
    }();
    return offset;
}

void XYLocalTime::localTimeFromSeconds(const std::int64_t* seconds, XloginCalendarTime* out) {
    if (!seconds || !out) return;
    localTimeWithOffset(*seconds, processOffset(), out);
}

void XYLocalTime::localTimeWithOffset(std::int64_t seconds, long offset, XloginCalendarTime* out) {
    if (!out) return;
    constexpr std::int64_t kDay = 86400;
    std::int64_t days = seconds / kDay;
    // Division truncates toward zero, so a time before 1970 can leave a negative remainder, which
    // the loop below borrows from the previous day: -1 with offset 0 becomes day -1, 23:59:59.
    std::int64_t rem = seconds % kDay + offset;
    while (rem < 0) {
        rem += kDay;
        --days;
    }
    while (rem >= kDay) {
        rem -= kDay;
        ++days;
    }
    out->tm_hour = static_cast<int>(rem / 3600);
    out->tm_min = static_cast<int>(rem % 3600 / 60);
    out->tm_sec = static_cast<int>(rem % 60);
    // Day 0 was a Thursday (4). The remainder keeps its sign, hence the 7 added for early dates.
    int wday = static_cast<int>((days + 4) % 7);
    out->tm_wday = wday < 0 ? wday + 7 : wday;
    auto isLeap = [](std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    std::int64_t year = 1970;
    while (days < 0) {
        --year;
        days += isLeap(year) ? 366 : 365;
    }
    while (days >= (isLeap(year) ? 366 : 365)) {
        days -= isLeap(year) ? 366 : 365;
        ++year;
    }
    out->tm_year = static_cast<int>(year - 1900);
    out->tm_yday = static_cast<int>(days);
    static constexpr int kMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                              {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
    const int* months = kMonthDays[isLeap(year) ? 1 : 0];
    int month = 0;
    while (month < 11 && days >= months[month]) days -= months[month++];
    out->tm_mon = month;
    out->tm_mday = static_cast<int>(days) + 1;
    out->tm_isdst = 0;
    out->tm_gmtoff = offset;
}
