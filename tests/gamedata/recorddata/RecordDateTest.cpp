// The date digits of record and league answers.
#include <gtest/gtest.h>

#include "gamedata/OVRecordDate.h"

namespace {

// Each refused value breaks one rule: zero, a sign, month 13, day 0, hour 24, minute 60, 8 digits,
// 13 digits, month 0. A number of the wrong length is refused and not padded or cut.
TEST(RecordDate, MinuteDigitsReadBackOrAreRefused) {
    const auto d = OVRecordDate::fromMinuteDigits(201612311530);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->format("yyyy-MM-dd HH:mm"), "2016-12-31 15:30");
    for (std::int64_t bad : {0LL, -201612311530LL, 201613011200LL, 201602300000LL, 201612312400LL, 201612311260LL,
                             20161231LL, 2016123115300LL, 201600011530LL}) {
        EXPECT_FALSE(OVRecordDate::fromMinuteDigits(bad)) << bad;
    }
    EXPECT_TRUE(OVRecordDate::fromMinuteDigits(201602290000));  // leap day
    // 2015 does not divide by four, so the same day that passes for 2016 is refused here.
    EXPECT_FALSE(OVRecordDate::fromMinuteDigits(201502290000));
}

TEST(RecordDate, DayDigits) {
    const auto d = OVRecordDate::fromDayDigits(20161231);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->format("MM月dd日"), "12月31日");
    // The twelve-digit value is a good minute stamp, yet it is refused here: the two factories do
    // not accept each other's lengths.
    for (std::int64_t bad : {0LL, 20161301LL, 20161200LL, 201612311530LL, -20161231LL}) {
        EXPECT_FALSE(OVRecordDate::fromDayDigits(bad)) << bad;
    }
}

TEST(RecordDate, DurationsAcrossMidnightAndMonthEnds) {
    struct Case {
        std::int64_t start, end, minutes;
    };
    // Subtracting the raw digits would be wrong: 1612 - 1530 is 82, but the game lasted 42
    // minutes. The last case adds 20 minutes of 28 February, the whole leap day of 1440 and 20
    // minutes of 1 March, which makes 1480.
    for (const auto& c : std::vector<Case>{{201612311530, 201612311612, 42},
                                           {201612311530, 201612311710, 100},
                                           {201612312350, 201701010032, 42},
                                           {201602282340, 201603010020, 24 * 60 + 40}}) {
        const auto a = OVRecordDate::fromMinuteDigits(c.start), b = OVRecordDate::fromMinuteDigits(c.end);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->minutesSinceEpoch() - a->minutesSinceEpoch(), c.minutes) << c.start;
    }
}

}  // namespace
