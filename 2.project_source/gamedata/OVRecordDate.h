#pragma once
// Record and league answers carry times as decimal digits in one integer:
// yyyyMMddHHmm for a game's start and end, yyyyMMdd for a match day. These
// read them back, refusing digits that are no real date or time (month 13,
// 31 February, hour 24, 0, negative numbers, a wrong count of digits).
#include <cstdint>
#include <optional>
#include <string>

class OVRecordDate {
public:
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;

    // yyyyMMddHHmm, e.g. 201612311530.
    static std::optional<OVRecordDate> fromMinuteDigits(std::int64_t digits);
    // yyyyMMdd, e.g. 20161231.
    static std::optional<OVRecordDate> fromDayDigits(std::int64_t digits);

    // Minutes since 1970-01-01 00:00 of the same wall clock; differences give
    // durations, across midnight and month ends too.
    std::int64_t minutesSinceEpoch() const;
    // Text by a pattern of the letters yyyy, MM, dd, HH, mm (others copied),
    // e.g. "yyyy-MM-dd HH:mm".
    std::string format(const std::string& pattern) const;
};
