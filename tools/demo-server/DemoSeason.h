#pragma once
// Where the demo seasons stand on the backend's clock, as the esports fake
// places them (tools/esports-fake/season-clock.js): their times were written
// for one moment (2026-12-16 20:00 UTC) and move to any other clock by whole
// hours, so that the league server's periods and the news of a match agree
// with the fake's leagues and matches on every day.
#include <cstdint>
#include <string>

namespace demo {

class DemoSeason {
public:
    static constexpr double kDemoMoment = 1797451200.0;
    // The professional leagues' season at the demo moment (2026-11-20 00:00 UTC).
    static constexpr double kLeagueSeason = 1795132800.0;
    // The amateur season at the demo moment (2026-12-01 00:00 UTC).
    static constexpr double kAmateurSeason = 1796083200.0;
    static constexpr double kDay = 86400.0;

    explicit DemoSeason(double now);

    double shift() const { return shift_; }
    // A time written for the demo moment, where it stands now.
    double at(double demoTime) const { return demoTime + shift_; }
    // The day in the players' zone (UTC+8) of a time written for the demo
    // moment, where it stands now: "12.01" and 20261201. The day of the
    // moved instant, as a player reads the fake's time of it.
    std::string monthDay(double demoTime) const;
    std::int64_t dateNumber(double demoTime) const;

private:
    double shift_ = 0;
};

}  // namespace demo
