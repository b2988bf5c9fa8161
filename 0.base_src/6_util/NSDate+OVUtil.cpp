/*
 * Turns a date into a short text whose detail depends on its distance from now. Each function
 * reads the clock once and tests from the nearest case to the farthest, so the first match
 * decides. The message line starts with elapsed time and then turns to calendar tests; the
 * conversation list uses calendar tests alone.
 */
#include "6_util/NSDate+OVUtil.h"

#include <cmath>

#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"

namespace {

std::string formatChatDate(const NSDate& date, const char* pattern) {
    NSDateFormatter formatter(pattern);
    return formatter.stringFromDate(date);
}

}  // namespace

namespace NSDate_OVUtil {

std::string stringDisplay_HHmm(const NSDate& date) {
    const NSDate now = NSDate::now();
    const double elapsed = now.timeIntervalSinceDate(date);
    if (elapsed >= 0 && elapsed < 60) {
        // Rounded down: 10.9 seconds still reads "刚刚", 11 seconds reads "11 秒前".
        const auto seconds = static_cast<long>(std::floor(elapsed));
        return seconds <= 10 ? "刚刚" : std::to_string(seconds) + " 秒前";
    }
    if (elapsed >= 60 && elapsed < 3600) return std::to_string(static_cast<long>(elapsed / 60)) + " 分钟前";
    const NSCalendar calendar = NSCalendar::currentCalendar();
    if (calendar.isDateInSameDay(date, now)) return formatChatDate(date, "今天 HH:mm");
    // The calendar year counts, not twelve months: a message from 31 December 23:00 read at 01:00
    // the next day already shows its year.
    if (calendar.components(date).year == calendar.components(now).year) return formatChatDate(date, "MM/dd HH:mm");
    return formatChatDate(date, "yy/MM/dd HH:mm");
}

std::string stringDisplay_RecentIm(const NSDate& date) {
    const NSDate now = NSDate::now();
    const NSCalendar calendar = NSCalendar::currentCalendar();
    if (calendar.isDateInSameDay(date, now)) return formatChatDate(date, "HH:mm");
    if (calendar.components(date).year == calendar.components(now).year) return formatChatDate(date, "MM-dd");
    return formatChatDate(date, "yyyy");
}

}  // namespace NSDate_OVUtil
