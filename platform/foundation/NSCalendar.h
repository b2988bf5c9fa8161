#pragma once
// The Gregorian calendar in a time zone (the device's unless set): fields of a
// date, dates from fields, day/week/month arithmetic, day boundaries.
#include <optional>

#include "foundation/NSDate.h"
#include "foundation/NSDateComponents.h"
#include "foundation/NSTimeZone.h"

class NSCalendar {
public:
    NSCalendar();  // in the device's zone at the time of creation
    explicit NSCalendar(NSTimeZone zone) : zone_(std::move(zone)) {}
    static NSCalendar currentCalendar() { return NSCalendar(); }

    const NSTimeZone& timeZone() const { return zone_; }
    void setTimeZone(const NSTimeZone& zone) { zone_ = zone; }

    NSDateComponents components(const NSDate& date) const;
    // Out-of-range fields roll over like the platform's (month 13 is January
    // of the next year, day 0 the last day of the previous month); the
    // weekday is ignored. Nullopt only when the fields give no date at all.
    std::optional<NSDate> dateFromComponents(const NSDateComponents& components) const;

    // Wall-clock arithmetic: the time of day stays across DST changes; adding
    // months clamps to the month's last day (Jan 31 + 1 month = Feb 28/29).
    NSDate dateByAddingDays(const NSDate& date, int days) const;
    NSDate dateByAddingWeeks(const NSDate& date, int weeks) const;
    NSDate dateByAddingMonths(const NSDate& date, int months) const;

    NSDate startOfDayForDate(const NSDate& date) const;
    bool isDateInSameDay(const NSDate& a, const NSDate& b) const;
    bool isDateInToday(const NSDate& date) const { return isDateInSameDay(date, NSDate::now()); }
    // Whole calendar days from the day of `from` to the day of `to` (negative
    // when `to` is earlier).
    int daysBetween(const NSDate& from, const NSDate& to) const;

private:
    NSTimeZone zone_;
};
