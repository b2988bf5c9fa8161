/*
 * Answers calendar questions by building a fresh ICU Gregorian calendar for each date it looks at,
 * in the zone held by the NSCalendar. Moments enter as seconds, are worked on in ICU as
 * milliseconds and come back as seconds. Adding days, weeks or months shares one helper, which
 * steps a calendar field and has dateOf() read the result. ICU errors seen while reading or
 * stepping turn into a fallback: the original date, a field of 0, or nullopt from
 * dateFromComponents().
 */
#include "foundation/NSCalendar.h"

#include <unicode/gregocal.h>

#include <cmath>

#include "foundation/IcuBridge.h"

namespace {

// A lenient Gregorian calendar in the zone, set to the date.
std::unique_ptr<icu::Calendar> calendarAt(const NSTimeZone& zone, const NSDate* date) {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the zone, so release() hands over ownership.
    auto calendar = std::make_unique<icu::GregorianCalendar>(icubridge::makeTimeZone(zone).release(),
                                                             icu::Locale::getRoot(), status);
    if (date) calendar->setTime(icubridge::toUDate(date->timeIntervalSince1970()), status);
    return calendar;
}

NSDate dateOf(icu::Calendar& calendar, const NSDate& original) {
    UErrorCode status = U_ZERO_ERROR;
    const double udate = calendar.getTime(status);
    if (U_FAILURE(status)) return original;
    // ICU keeps milliseconds; carry the finer fraction of the original over.
    const double ms = icubridge::toUDate(original.timeIntervalSince1970());
    // An original of 10.0005 s is 10000.5 ms: its 0.5 ms is added to the whole milliseconds of the
    // result.
    return NSDate(icubridge::fromUDate(std::floor(udate) + (ms - std::floor(ms))));
}

NSDate adding(const NSTimeZone& zone, const NSDate& date, UCalendarDateFields field, int amount) {
    auto calendar = calendarAt(zone, &date);
    UErrorCode status = U_ZERO_ERROR;
    calendar->add(field, amount, status);
    return U_SUCCESS(status) ? dateOf(*calendar, date) : date;
}

int field(const icu::Calendar& calendar, UCalendarDateFields which) {
    UErrorCode status = U_ZERO_ERROR;
    const int value = calendar.get(which, status);
    return U_SUCCESS(status) ? value : 0;
}

}  // namespace

NSCalendar::NSCalendar() : zone_(NSTimeZone::defaultTimeZone()) {}

NSDateComponents NSCalendar::components(const NSDate& date) const {
    const auto calendar = calendarAt(zone_, &date);
    NSDateComponents c;
    c.year = field(*calendar, UCAL_EXTENDED_YEAR);
    // ICU counts months from 0; dateFromComponents() takes the 1 off again.
    c.month = field(*calendar, UCAL_MONTH) + 1;
    c.day = field(*calendar, UCAL_DATE);
    c.hour = field(*calendar, UCAL_HOUR_OF_DAY);
    c.minute = field(*calendar, UCAL_MINUTE);
    c.second = field(*calendar, UCAL_SECOND);
    c.weekday = field(*calendar, UCAL_DAY_OF_WEEK);
    return c;
}

std::optional<NSDate> NSCalendar::dateFromComponents(const NSDateComponents& c) const {
    auto calendar = calendarAt(zone_, nullptr);
    // A new calendar holds the current time; without clearing, its milliseconds would remain in
    // the result, since no line below sets them.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, c.year);
    calendar->set(UCAL_MONTH, c.month - 1);
    calendar->set(UCAL_DATE, c.day);
    calendar->set(UCAL_HOUR_OF_DAY, c.hour);
    calendar->set(UCAL_MINUTE, c.minute);
    calendar->set(UCAL_SECOND, c.second);
    UErrorCode status = U_ZERO_ERROR;
    const double udate = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return NSDate(icubridge::fromUDate(udate));
}

NSDate NSCalendar::dateByAddingDays(const NSDate& date, int days) const { return adding(zone_, date, UCAL_DATE, days); }

NSDate NSCalendar::dateByAddingWeeks(const NSDate& date, int weeks) const {
    return adding(zone_, date, UCAL_WEEK_OF_YEAR, weeks);
}

NSDate NSCalendar::dateByAddingMonths(const NSDate& date, int months) const {
    return adding(zone_, date, UCAL_MONTH, months);
}

NSDate NSCalendar::startOfDayForDate(const NSDate& date) const {
    auto calendar = calendarAt(zone_, &date);
    // The day stays as it is, and getTime() recomputes the moment from the changed time fields in
    // the zone.
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const double udate = calendar->getTime(status);
    return U_SUCCESS(status) ? NSDate(icubridge::fromUDate(udate)) : date;
}

bool NSCalendar::isDateInSameDay(const NSDate& a, const NSDate& b) const { return daysBetween(a, b) == 0; }

int NSCalendar::daysBetween(const NSDate& from, const NSDate& to) const {
    // The Julian day changes at local midnight, so hours do not matter: 23:59 to 00:01 the next
    // day is 1, and a 23-hour day still counts as one.
    return field(*calendarAt(zone_, &to), UCAL_JULIAN_DAY) - field(*calendarAt(zone_, &from), UCAL_JULIAN_DAY);
}
