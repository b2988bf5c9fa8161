#pragma once
// Local calendar fields of a Unix time without the C library's time-zone
// functions (log file names, log lines, log-upload days). The offset is the
// system zone's, read once per process.
#include <cstdint>

struct XloginCalendarTime {
    int tm_sec = 0;
    int tm_min = 0;
    int tm_hour = 0;
    int tm_mday = 1;
    int tm_mon = 0;
    int tm_year = 70;
    int tm_wday = 4;
    int tm_yday = 0;
    int tm_isdst = 0;
    long tm_gmtoff = 0;
};

class XYLocalTime {
public:
    static XYLocalTime& instance();
    // The system zone's offset from UTC in seconds, as read at first use.
    static long processOffset();
    static void localTimeFromSeconds(const std::int64_t* seconds, XloginCalendarTime* out);
    // The same with a given offset (tests and callers that know the zone).
    static void localTimeWithOffset(std::int64_t seconds, long offset, XloginCalendarTime* out);

private:
    XYLocalTime() = default;
};
