// The demo seasons stand on the backend's clock where the esports fake
// places them: moved by whole hours from the demo moment, a time's day that
// of the moved instant in the players' zone; the match news the fake's school match names is dated
// on its season.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo-server/DemoContent.h"
#include "demo-server/DemoSeason.h"

namespace {

using demo::DemoSeason;

constexpr double kHour = 3600;

TEST(DemoSeasonTest, TheSeasonsMoveByWholeHoursAndTheirDaysWithTheirInstants) {
    struct Case {
        const char* name;
        double now;
        double shift;
        const char* seasonStart;        // the winter league's start (20 November, 08:00 UTC+8, at the moment)
        std::int64_t secondSchoolDay;   // 2026-12-26 08:00 UTC+8 at the moment
    };
    const double moment = DemoSeason::kDemoMoment;
    for (const Case& c : std::vector<Case>{
             {"at the moment", moment, 0, "11.20", 20261226},
             {"at the hour's last second", moment + 3599, 0, "11.20", 20261226},
             {"a second before the moment", moment - 1, -kHour, "11.20", 20261226},
             // 08:00 of a day plus 5 days 13 hours: 21:00 of the fifth day after.
             {"at another hour", moment + 5 * DemoSeason::kDay + 13 * kHour + 1234, 5 * DemoSeason::kDay + 13 * kHour,
              "11.25", 20261231},
             // 08:00 plus 14 hours is 22:00 of the same day, 15 hours 23:00,
             // 16 hours the next day.
             {"fourteen hours on", moment + 14 * kHour + 59, 14 * kHour, "11.20", 20261226},
             {"fifteen hours on", moment + 15 * kHour + 3599, 15 * kHour, "11.20", 20261226},
             {"sixteen hours on", moment + 16 * kHour, 16 * kHour, "11.21", 20261227},
             {"forty days later", moment + 40 * DemoSeason::kDay, 40 * DemoSeason::kDay, "12.30", 20270204},
         }) {
        SCOPED_TRACE(c.name);
        const DemoSeason season(c.now);
        EXPECT_EQ(season.shift(), c.shift);
        EXPECT_EQ(season.at(moment), moment + c.shift);
        EXPECT_EQ(season.monthDay(DemoSeason::kLeagueSeason), c.seasonStart);
        EXPECT_EQ(season.dateNumber(DemoSeason::kAmateurSeason + 25 * DemoSeason::kDay), c.secondSchoolDay);
    }
}

TEST(DemoSeasonTest, TheSchoolMatchNewsIsDatedOnTheSeasonNewestFirst) {
    // At the moment: the guests named on 7 December, the first day full on 27
    // November, the enrolment opened on 26 November (times in UTC+8).
    const std::vector<std::string> atMoment{"2026-12-07 08:00:00", "2026-11-27 11:00:00", "2026-11-26 08:00:00"};
    const std::vector<std::string> fortyDaysOn{"2027-01-16 08:00:00", "2027-01-06 11:00:00", "2027-01-05 08:00:00"};
    for (const auto& [now, dates] : {std::pair{DemoSeason::kDemoMoment, atMoment},
                                     std::pair{DemoSeason::kDemoMoment + 40 * DemoSeason::kDay + 1800, fortyDaysOn}}) {
        const demo::DemoContent content(7, now);
        const auto& items = content.newsOfChannel("xhcup2026");
        ASSERT_EQ(items.size(), dates.size());
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].date, dates[i]) << items[i].title;
    }
}

}  // namespace
