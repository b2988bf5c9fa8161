#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "support/TestEnvironment.h"

namespace {

RunLoop& loop() { return RunLoop::main(); }

TEST(RunLoop, RunsDueWorkInTimeOrderAndFifoAmongEqualTimes) {
    std::string order;
    loop().postAfter(2.0, [&] { order += "c"; });
    loop().postAfter(1.0, [&] { order += "a"; });
    loop().postAfter(1.0, [&] { order += "b"; });
    loop().post([&] { order += "0"; });
    loop().postAfter(3.0, [&] { order += "late"; });

    loop().advance(2.0);
    EXPECT_EQ(order, "0abc");
    EXPECT_EQ(loop().pendingCount(), 1u);
}

TEST(RunLoop, AdvanceRunsEachBlockAtItsOwnDueTime) {
    const double start = loop().now();
    std::vector<double> seen;
    loop().postAfter(0.5, [&] { seen.push_back(loop().now() - start); });
    loop().postAfter(1.5, [&] { seen.push_back(loop().now() - start); });
    loop().advance(5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0], 0.5);
    EXPECT_DOUBLE_EQ(seen[1], 1.5);
    EXPECT_DOUBLE_EQ(loop().now() - start, 5.0);
}

TEST(RunLoop, WorkScheduledByDueWorkRunsWithinTheSameAdvance) {
    std::string order;
    loop().postAfter(1.0, [&] {
        order += "a";
        loop().postAfter(1.0, [&] { order += "c"; });  // due at 2.0
        loop().post([&] { order += "b"; });             // due now (1.0)
    });
    loop().postAfter(2.0, [&] { order += "x"; });  // posted earlier than c for the same time
    loop().postAfter(2.5, [&] {
        loop().postAfter(1.0, [&] { order += "outside"; });  // due at 3.5, beyond the window
    });
    loop().advance(3.0);
    EXPECT_EQ(order, "abxc");
    loop().advance(0.5);
    EXPECT_EQ(order, "abxcoutside");
}

TEST(RunLoop, NothingRunsBeforeItIsDueAndCancelledWorkNeverRuns) {
    int ran = 0;
    auto id = loop().postAfter(1.0, [&] { ran += 10; });
    loop().postAfter(1.0, [&] { ran += 1; });
    loop().advance(0.999);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(loop().cancel(id));
    EXPECT_FALSE(loop().cancel(id));
    loop().advance(0.001);
    EXPECT_EQ(ran, 1);
}

TEST(RunLoop, RunDueDoesNotMoveVirtualTime) {
    const double start = loop().now();
    int ran = 0;
    loop().post([&] { ++ran; });
    loop().postAfter(1, [&] { ++ran; });
    EXPECT_EQ(loop().runDue(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(loop().now(), start);
}

TEST(RunLoop, NegativeDelayCountsAsNow) {
    std::string order;
    loop().post([&] { order += "a"; });
    loop().postAfter(-5, [&] { order += "b"; });
    loop().runDue();
    EXPECT_EQ(order, "ab");
}

TEST(RunLoop, WorkPostedFromWorkerThreadsReachesTheMainThread) {
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> onMain{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            for (int j = 0; j < 25; ++j) {
                DispatchQueue::main()->async([&] {
                    if (std::this_thread::get_id() == mainId) ++onMain;
                });
            }
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_TRUE(testenv::waitFor([&] { return onMain == 100; }));
}

TEST(RunLoop, RunUntilGivesUpAtTheRealDeadline) {
    EXPECT_FALSE(loop().runUntil([] { return false; }, 0.05));
}

TEST(RunLoop, VirtualRunStopsWhenNothingIsLeftOrOnStop) {
    int ticks = 0;
    std::function<void()> tick = [&] {
        if (++ticks == 3) {
            loop().stop();
            return;
        }
        loop().postAfter(10, tick);
    };
    loop().postAfter(10, tick);
    loop().postAfter(1000, [&] { ticks = 100; });
    loop().run();
    EXPECT_EQ(ticks, 3);
}

TEST(RunLoop, RealClockRunsDelayedWork) {
    loop().useRealClock();
    bool ran = false;
    loop().postAfter(0.02, [&] { ran = true; });
    EXPECT_TRUE(loop().runUntil([&] { return ran; }, 5.0));
}

TEST(RunLoop, AdvanceNeedsTheVirtualClock) {
    loop().useRealClock();
    EXPECT_THROW(loop().advance(1), std::logic_error);
}

}  // namespace
