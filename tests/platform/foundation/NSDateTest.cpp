/*
 * Covers moments in time, time zones, text formatting and calendar arithmetic, mostly around one
 * fixed instant that falls on different days in Shanghai and New York. Current time comes from the
 * main run loop's virtual clock, so tests move it by advancing the loop instead of waiting. The
 * default time zone is shared by the whole process; the fixture sets it before each of its tests
 * and resets it afterwards. Formatters and calendars are checked in both directions, from a moment
 * to fields or text and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/RunLoop.h"
#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSTimeZone.h"

namespace {

// 2017-07-14 02:40:00 UTC: 10:40 in Shanghai, 22:40 the day before in New York (EDT).
constexpr double kJuly = 1500000000;

// Dereferences the lookup without a check, so the name must be one that resolves.
NSTimeZone zone(const char* name) { return *NSTimeZone::timeZoneWithName(name); }

// Pins the device zone so that results do not depend on the machine. The reset in TearDown also
// undoes zone changes made inside a test body, which would otherwise leak into later tests.
class DateTest : public ::testing::Test {
protected:
    void SetUp() override { NSTimeZone::setDefaultTimeZone("Asia/Shanghai"); }
    void TearDown() override { NSTimeZone::resetDefaultTimeZone(); }
};

TEST(NSDate, NowFollowsTheVirtualClockWithFraction) {
    const NSDate start = NSDate::now();
    EXPECT_DOUBLE_EQ(start.timeIntervalSince1970(), RunLoop::main().now());
    RunLoop::main().advance(1.25);
    EXPECT_DOUBLE_EQ(NSDate::now().timeIntervalSinceDate(start), 1.25);
    // Seen from the advanced clock the start lies in the past, so the interval is negative.
    EXPECT_DOUBLE_EQ(start.timeIntervalSinceNow(), -1.25);
    EXPECT_LT(start, NSDate::now());
    EXPECT_EQ(start.dateByAddingTimeInterval(1.25), NSDate::now());
}

TEST_F(DateTest, TimeZonesByNameAndFixedOffset) {
    // Offsets are seconds east of GMT, so GMT+05:30 is 5 * 3600 + 30 * 60 = 19800 and UTC-0930 is
    // -34200. Fixed offsets are renamed to the GMT+hhmm form whichever spelling was given, while
    // named zones keep their name.
    struct Case {
        const char* name;
        const char* canonical;
        int offsetInJuly;
    } cases[] = {
        {"Asia/Shanghai", "Asia/Shanghai", 8 * 3600},
        {"America/New_York", "America/New_York", -4 * 3600},
        {"GMT", "GMT", 0},
        {"UTC", "UTC", 0},
        {"UTC+8", "GMT+0800", 8 * 3600},
        {"GMT-5", "GMT-0500", -5 * 3600},
        {"GMT+05:30", "GMT+0530", 19800},
        {"UTC-0930", "GMT-0930", -34200},
    };
    for (const auto& c : cases) {
        const auto z = NSTimeZone::timeZoneWithName(c.name);
        ASSERT_TRUE(z) << c.name;
        EXPECT_EQ(z->name(), c.canonical);
        EXPECT_EQ(z->secondsFromGMTForDate(NSDate(kJuly)), c.offsetInJuly) << c.name;
    }
    for (const char* bad : {"", "Mars/Olympus", "UTC+99", "GMT+", "GMT+8x", "UTC++8"}) {
        EXPECT_FALSE(NSTimeZone::timeZoneWithName(bad)) << bad;
    }
    EXPECT_EQ(NSTimeZone::timeZoneForSecondsFromGMT(-3 * 3600).name(), "GMT-0300");
    // New York moves by an hour in winter, Shanghai does not.
    EXPECT_EQ(zone("America/New_York").secondsFromGMTForDate(NSDate(1484000000)), -5 * 3600);
    EXPECT_EQ(zone("Asia/Shanghai").secondsFromGMTForDate(NSDate(1484000000)), 8 * 3600);
}

TEST_F(DateTest, DeviceZoneIsSettable) {
    EXPECT_EQ(NSTimeZone::defaultTimeZone().name(), "Asia/Shanghai");
    // An unknown name is reported with false and leaves the zone that was set before in place.
    EXPECT_FALSE(NSTimeZone::setDefaultTimeZone("Nowhere/Place"));
    EXPECT_EQ(NSTimeZone::systemTimeZone().name(), "Asia/Shanghai");
    EXPECT_TRUE(NSTimeZone::setDefaultTimeZone("America/New_York"));
    EXPECT_EQ(NSTimeZone::defaultTimeZone().secondsFromGMTForDate(NSDate(kJuly)), -4 * 3600);
}

TEST_F(DateTest, FormatsInTwoZones) {
    // Literals such as "\x88" "dd" are split because a hex escape takes every hex digit that
    // follows it, and d and 1 are hex digits. Text between single quotes in a pattern is copied as
    // it stands, and the locale decides the language of the weekday names.
    struct Case {
        const char* pattern;
        const char* zoneName;
        const char* locale;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "Asia/Shanghai", "en_US_POSIX", "2017-07-14 10:40:00"},
        {"yyyy-MM-dd HH:mm:ss", "America/New_York", "en_US_POSIX", "2017-07-13 22:40:00"},
        {"yyyy/MM/dd", "UTC+8", "en_US_POSIX", "2017/07/14"},
        {"yyyy/MM/dd", "GMT-5", "en_US_POSIX", "2017/07/13"},
        {"MM\xE6\x9C\x88" "dd\xE6\x97\xA5 HH:mm", "Asia/Shanghai", "en_US_POSIX", "07\xE6\x9C\x88" "14\xE6\x97\xA5 10:40"},
        {"M\xE6\x9C\x88" "d\xE6\x97\xA5", "Asia/Shanghai", "zh_CN", "7\xE6\x9C\x88" "14\xE6\x97\xA5"},
        {"EEEE", "Asia/Shanghai", "en_US_POSIX", "Friday"},
        {"EEEE", "Asia/Shanghai", "zh_CN", "\xE6\x98\x9F\xE6\x9C\x9F\xE4\xBA\x94"},  // 星期五
        {"EEE',' dd MMM yyyy HH':'mm':'ss 'GMT'", "GMT", "en_US", "Fri, 14 Jul 2017 02:40:00 GMT"},
        {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", "Asia/Shanghai", "en_US_POSIX", "2017-07-14T10:40:00.000+0800"},
        {"yyyyMMddHHmmss", "America/New_York", "en_US_POSIX", "20170713224000"},
    };
    for (const auto& c : cases) {
        NSDateFormatter formatter(c.pattern);
        formatter.setTimeZone(zone(c.zoneName));
        formatter.setLocaleIdentifier(c.locale);
        EXPECT_EQ(formatter.stringFromDate(NSDate(kJuly)), c.expected) << c.pattern << " " << c.zoneName;
    }
}

TEST_F(DateTest, ParsesBackToTheSameMoment) {
    // A field missing from the pattern starts at its lowest value: the date alone gives midnight,
    // 10 hours 40 minutes before kJuly, and a time without seconds loses the 20 seconds of
    // 1484000000. In the last row the +0800 in the text wins over the formatter's GMT zone.
    struct Case {
        const char* pattern;
        const char* zoneName;
        const char* text;
        double seconds;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "Asia/Shanghai", "2017-07-14 10:40:00", kJuly},
        {"yyyy-MM-dd HH:mm:ss", "America/New_York", "2017-07-13 22:40:00", kJuly},
        {"yyyyMMddHHmm", "Asia/Shanghai", "201612311530", 1483169400},
        {"yyyy-MM-dd", "UTC+8", "2017-07-14", kJuly - 10 * 3600 - 40 * 60},
        {"yyyy-MM-dd HH:mm", "America/New_York", "2017-01-09 17:13", 1484000000 - 20},
        {"yyyy-MM-dd'T'HH:mm:ss.SSSZ", "GMT", "2017-07-14T10:40:00.250+0800", kJuly + 0.25},
    };
    for (const auto& c : cases) {
        NSDateFormatter formatter(c.pattern);
        formatter.setTimeZone(zone(c.zoneName));
        const auto date = formatter.dateFromString(c.text);
        ASSERT_TRUE(date) << c.text;
        EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), c.seconds) << c.text;
        // The row with an offset is left out because the formatter would write the moment in its
        // own GMT zone, as 02:40 with +0000, and not as the text that was read.
        if (!std::string(c.pattern).ends_with("Z")) {
            EXPECT_EQ(formatter.stringFromDate(*date), c.text);
        }
    }
}

TEST_F(DateTest, ParseFailuresGiveNothing) {
    NSDateFormatter formatter("yyyy-MM-dd");
    // Parsing is strict: February 30 is refused and does not roll into March, and text left over
    // after the pattern is an error too.
    for (const char* bad : {"", "abc", "2017-13-01", "2017-02-30", "2017-07-14 10:00", "17-07", "2017/07/14"}) {
        EXPECT_FALSE(formatter.dateFromString(bad)) << bad;
    }
    // Without a pattern, formatting gives empty text and parsing gives no date.
    NSDateFormatter empty;
    EXPECT_EQ(empty.stringFromDate(NSDate(kJuly)), "");
    EXPECT_FALSE(empty.dateFromString("2017-07-14"));
}

TEST_F(DateTest, FormatterWithoutAZoneFollowsTheDeviceZone) {
    NSDateFormatter formatter("HH:mm");
    EXPECT_EQ(formatter.stringFromDate(NSDate(kJuly)), "10:40");
    // The formatter already exists when the device zone changes, yet its output follows. It looks
    // the zone up when used until one is set explicitly.
    NSTimeZone::setDefaultTimeZone("America/New_York");
    EXPECT_EQ(formatter.timeZone().name(), "America/New_York");
    EXPECT_EQ(formatter.stringFromDate(NSDate(kJuly)), "22:40");
    formatter.setTimeZone(NSTimeZone::GMT());
    EXPECT_EQ(formatter.stringFromDate(NSDate(kJuly)), "02:40");
    formatter.setDateFormat("yyyy");
    EXPECT_EQ(formatter.stringFromDate(NSDate(kJuly)), "2017");
}

TEST_F(DateTest, CalendarComponentsAndBack) {
    NSCalendar shanghai(zone("Asia/Shanghai"));
    const auto c = shanghai.components(NSDate(kJuly));
    // The last field is the weekday, counted from Sunday as 1, so Friday is 6. The same moment is
    // still Thursday, 5, in New York.
    EXPECT_EQ(c, (NSDateComponents{2017, 7, 14, 10, 40, 0, 6}));  // a Friday
    EXPECT_EQ(shanghai.dateFromComponents(c)->timeIntervalSince1970(), kJuly);

    NSCalendar newYork(zone("America/New_York"));
    EXPECT_EQ(newYork.components(NSDate(kJuly)), (NSDateComponents{2017, 7, 13, 22, 40, 0, 5}));

    // Out-of-range fields roll over.
    const auto rolled = shanghai.dateFromComponents({2016, 13, 1, 0, 0, 0, 0});
    // Month 13 of 2016 becomes January 2017, so callers can add to a field without normalizing it
    // first.
    EXPECT_EQ(shanghai.components(*rolled).year, 2017);
    EXPECT_EQ(shanghai.components(*rolled).month, 1);
    // Day 0 is the day before the first, so day 0 of March gives the last day of February, 28 in
    // 2017.
    const auto dayZero = shanghai.dateFromComponents({2017, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(shanghai.components(*dayZero).day, 28);

    EXPECT_EQ(NSCalendar::currentCalendar().timeZone().name(), "Asia/Shanghai");
}

TEST_F(DateTest, MonthArithmeticClampsToTheMonthEnd) {
    NSCalendar cal(zone("Asia/Shanghai"));
    // The day is kept where the target month has it and otherwise cut to that month's last day.
    // May 31, 2017 plus 13 months lands in June 2018, which has 30 days, so the result is June 30.
    struct Case {
        NSDateComponents from;
        int months;
        NSDateComponents expected;
    } cases[] = {
        {{2017, 1, 31, 9, 0, 0}, 1, {2017, 2, 28, 9, 0, 0}},
        {{2016, 1, 31, 9, 0, 0}, 1, {2016, 2, 29, 9, 0, 0}},
        {{2017, 3, 31, 9, 0, 0}, -1, {2017, 2, 28, 9, 0, 0}},
        {{2017, 12, 15, 9, 0, 0}, 1, {2018, 1, 15, 9, 0, 0}},
        {{2017, 5, 31, 9, 0, 0}, 13, {2018, 6, 30, 9, 0, 0}},
    };
    for (const auto& c : cases) {
        auto got = cal.components(cal.dateByAddingMonths(*cal.dateFromComponents(c.from), c.months));
        // The expected rows leave the weekday out, so it is cleared before the comparison, which
        // covers every field.
        got.weekday = 0;
        EXPECT_EQ(got, c.expected) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.months;
    }
}

TEST_F(DateTest, DayAndWeekArithmeticKeepsTheWallClockAcrossDst) {
    NSCalendar newYork(zone("America/New_York"));
    const NSDate before(1489251600);  // 2017-03-11 12:00 EST, the day before clocks go forward
    const NSDate after = newYork.dateByAddingDays(before, 1);
    EXPECT_DOUBLE_EQ(after.timeIntervalSince1970(), 1489334400);  // 2017-03-12 12:00 EDT
    // Noon to noon is only 23 hours here because an hour is skipped in the night. Adding a fixed
    // 86400 seconds would give 13:00.
    EXPECT_DOUBLE_EQ(after.timeIntervalSinceDate(before), 23 * 3600);

    NSCalendar shanghai(zone("Asia/Shanghai"));
    const NSDate dec28 = *shanghai.dateFromComponents({2017, 12, 28, 8, 30, 0});
    auto week = shanghai.components(shanghai.dateByAddingWeeks(dec28, 1));
    // Adding a week carries over the year's end and keeps the time of day; January 4, 2018 is a
    // Thursday, hence 5.
    EXPECT_EQ(week, (NSDateComponents{2018, 1, 4, 8, 30, 0, 5}));
    EXPECT_DOUBLE_EQ(shanghai.dateByAddingWeeks(dec28, -2).timeIntervalSinceDate(dec28), -14 * 86400);
    // The half second must survive the trip through calendar fields, which hold whole seconds.
    EXPECT_DOUBLE_EQ(shanghai.dateByAddingDays(NSDate(kJuly + 0.5), 1).timeIntervalSince1970(), kJuly + 86400.5);
}

TEST_F(DateTest, DayBoundariesAndDaysBetween) {
    NSCalendar shanghai(zone("Asia/Shanghai"));
    EXPECT_DOUBLE_EQ(shanghai.startOfDayForDate(NSDate(kJuly)).timeIntervalSince1970(), 1499961600);
    NSCalendar newYork(zone("America/New_York"));
    // Midnight is 39600 seconds, or 11 hours, before noon on this day, because the clock change
    // lies between them. Subtracting 12 hours would land on the previous day.
    EXPECT_DOUBLE_EQ(newYork.startOfDayForDate(NSDate(1489334400)).timeIntervalSince1970(), 1489294800);

    const NSDate lateNight(1499961600 + 86399);  // 23:59:59 the same Shanghai day
    EXPECT_TRUE(shanghai.isDateInSameDay(NSDate(kJuly), lateNight));
    EXPECT_FALSE(shanghai.isDateInSameDay(NSDate(kJuly), lateNight.dateByAddingTimeInterval(1)));
    EXPECT_FALSE(newYork.isDateInSameDay(NSDate(kJuly), lateNight));  // 22:40 vs 11:59 the next day

    // Day counts follow calendar dates, not elapsed time: the two moments are 13 hours 20 minutes
    // apart, but midnight lies between them, so the answer is 1.
    EXPECT_EQ(shanghai.daysBetween(NSDate(kJuly), lateNight.dateByAddingTimeInterval(1)), 1);
    EXPECT_EQ(shanghai.daysBetween(NSDate(kJuly), NSDate(kJuly)), 0);
    const NSDate jan1 = *shanghai.dateFromComponents({2017, 1, 1, 23, 0, 0});
    const NSDate mar1 = *shanghai.dateFromComponents({2017, 3, 1, 0, 30, 0});
    // Only 58 days and 90 minutes pass between these moments, but the dates are 30 + 28 + 1 = 59
    // days apart. Swapping the arguments changes only the sign.
    EXPECT_EQ(shanghai.daysBetween(jan1, mar1), 59);
    EXPECT_EQ(shanghai.daysBetween(mar1, jan1), -59);
}

TEST_F(DateTest, TodayFollowsTheVirtualClock) {
    NSCalendar cal;
    const NSDate now = NSDate::now();
    EXPECT_TRUE(cal.isDateInToday(now));
    const NSDate midnight = cal.dateByAddingDays(cal.startOfDayForDate(now), 1);
    // The clock is moved exactly onto the next midnight, which already belongs to the new day, so
    // the earlier moment stops being today.
    RunLoop::main().advance(midnight.timeIntervalSinceDate(now));
    EXPECT_FALSE(cal.isDateInToday(now));
    EXPECT_TRUE(cal.isDateInToday(midnight));
}

}  // namespace
