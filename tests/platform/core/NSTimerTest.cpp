/*
 * Checks when timers fire, how they end and who keeps them alive, using the main run loop's clock.
 * Calling advance() moves that clock and runs the blocks that fall due on the way, so hours pass
 * without waiting. The clock is shared and need not start at zero, so the tests measure times from
 * a start value read first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/NSTimer.h"
#include "core/RunLoop.h"

namespace {

RunLoop& loop() { return RunLoop::main(); }

TEST(NSTimer, RepeatingTimerFiresOncePerIntervalAtItsTimes) {
    const double start = loop().now();
    std::vector<double> fires;
    auto timer = NSTimer::scheduledTimer(1.0, true, [&](NSTimer&) { fires.push_back(loop().now() - start); });
    loop().advance(3.5);
    EXPECT_EQ(fires, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_TRUE(timer->isValid());
    // After the firing at 3.0 the next date is already set to 4.0, beyond the 3.5 reached so far.
    EXPECT_DOUBLE_EQ(timer->fireDate() - start, 4.0);
}

TEST(NSTimer, OneShotFiresOnceAndBecomesInvalid) {
    int fires = 0;
    auto timer = NSTimer::scheduledTimer(2.0, false, [&](NSTimer&) { ++fires; });
    loop().advance(10);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(timer->isValid());
    // A one-shot that has fired leaves nothing queued in the loop.
    EXPECT_EQ(loop().pendingCount(), 0u);
}

TEST(NSTimer, InvalidateFromInsideItsBlockStopsIt) {
    int fires = 0;
    // The returned timer is dropped at once; the block reaches it through its parameter instead.
    NSTimer::scheduledTimer(1.0, true, [&](NSTimer& t) {
        if (++fires == 3) t.invalidate();
    });
    loop().advance(10);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(loop().pendingCount(), 0u);
}

TEST(NSTimer, RunLoopKeepsAScheduledTimerAliveUntilInvalidated) {
    int fires = 0;
    Weak<NSTimer> weak;
    {
        auto timer = NSTimer::scheduledTimer(1.0, true, [&](NSTimer&) { ++fires; });
        weak = timer;
    }
    loop().advance(2);
    EXPECT_EQ(fires, 2);
    // The local reference ended with the scope, so the loop's own reference is what keeps the
    // timer alive.
    ASSERT_FALSE(weak.expired());
    weak.lock()->invalidate();
    loop().advance(2);
    EXPECT_EQ(fires, 2);
    // Invalidating made the loop let go of the timer, so the last owner is gone.
    EXPECT_TRUE(weak.expired());
}

TEST(NSTimer, FireRunsNowAndKeepsARepeatingSchedule) {
    int fires = 0;
    auto repeating = NSTimer::scheduledTimer(1.0, true, [&](NSTimer&) { ++fires; });
    // Runs the block at once, outside the schedule: the regular firing one second later still
    // comes, making two.
    repeating->fire();
    EXPECT_EQ(fires, 1);
    loop().advance(1);
    EXPECT_EQ(fires, 2);
    auto once = NSTimer::scheduledTimer(5.0, false, [&](NSTimer&) { fires += 100; });
    // Firing a one-shot by hand uses it up, so its date five seconds on passes without a second
    // run.
    once->fire();
    EXPECT_FALSE(once->isValid());
    loop().advance(10);
    EXPECT_EQ(fires, 112);  // 1 + 1 + 100 + 10 repeats, the one-shot never again
}

TEST(NSTimer, UnscheduledTimerDoesNothingUntilScheduled) {
    int fires = 0;
    auto timer = NSTimer::timer(1.0, false, [&](NSTimer&) { ++fires; });
    loop().advance(5);
    EXPECT_EQ(fires, 0);
    timer->schedule();
    loop().advance(1);
    EXPECT_EQ(fires, 1);
}

TEST(NSTimer, SetFireDateMovesTheNextFiring) {
    const double start = loop().now();
    double firedAt = 0;
    auto timer = NSTimer::scheduledTimer(10.0, false, [&](NSTimer&) { firedAt = loop().now() - start; });
    // Takes an absolute time on the loop's clock, not a delay, hence the added start.
    timer->setFireDate(start + 3.0);
    loop().advance(20);
    EXPECT_DOUBLE_EQ(firedAt, 3.0);
}

TEST(NSTimer, PeriodChangedInsideTheBlockCountsFromThatFiring) {
    const double start = loop().now();
    std::vector<double> fires;
    auto timer = NSTimer::scheduledTimer(1.0, true, [&](NSTimer& t) {
        fires.push_back(loop().now() - start);
        // The size already includes this firing: 1 at the first keeps one second, 2 at the second
        // switches to 3600. The firings after 2.0 are therefore at 3602 and 7202, both within the
        // 7202.5 advanced.
        t.setTimeInterval(fires.size() < 2 ? 1.0 : 3600.0);
    });
    loop().advance(2 + 3600 * 2 + 0.5);
    EXPECT_EQ(fires, (std::vector<double>{1.0, 2.0, 3602.0, 7202.0}));
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 3600.0);
}

TEST(NSTimer, PeriodChangedFromOutsideMovesTheNextFiring) {
    const double start = loop().now();
    std::vector<double> fires;
    auto timer = NSTimer::scheduledTimer(3600.0, true, [&](NSTimer&) { fires.push_back(loop().now() - start); });
    loop().advance(10);
    // The new period counts from now, 10.0, and not from the old date at 3600: firings come at 11
    // and 12, and 13 lies beyond the 12.5 reached.
    timer->setTimeInterval(1.0);
    loop().advance(2.5);
    EXPECT_EQ(fires, (std::vector<double>{11.0, 12.0}));
    timer->invalidate();
    timer->setTimeInterval(5.0);  // an invalidated timer stays quiet
    loop().advance(20);
    EXPECT_EQ(fires.size(), 2u);
}

}  // namespace
