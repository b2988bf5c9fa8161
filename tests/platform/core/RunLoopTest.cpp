/*
 * Checks the order and timing of work posted to the main run loop, and how it is cancelled,
 * stopped and fed from other threads. Most tests use a virtual clock that moves when advance() or
 * run() moves it, so delays cost no real time. Work runs by due time and, among equal times, in
 * posting order. Blocks may post or cancel further work while the loop is running them. The last
 * two tests switch to the real clock, where advance() is refused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "support/TestEnvironment.h"

namespace {

RunLoop& mainLoop() { return RunLoop::main(); }

TEST(RunLoop, RunsDueWorkInTimeOrderAndFifoAmongEqualTimes) {
    std::string order;
    mainLoop().postAfter(2.0, [&] { order += "c"; });
    mainLoop().postAfter(1.0, [&] { order += "a"; });
    mainLoop().postAfter(1.0, [&] { order += "b"; });
    mainLoop().post([&] { order += "0"; });
    mainLoop().postAfter(3.0, [&] { order += "late"; });

    // The end of the window is included: "c", due at exactly 2.0, runs, and only the block due at
    // 3.0 stays pending.
    mainLoop().advance(2.0);
    EXPECT_EQ(order, "0abc");
    EXPECT_EQ(mainLoop().pendingCount(), 1u);
}

TEST(RunLoop, AdvanceRunsEachBlockAtItsOwnDueTime) {
    const double start = mainLoop().now();
    std::vector<double> seen;
    mainLoop().postAfter(0.5, [&] { seen.push_back(mainLoop().now() - start); });
    mainLoop().postAfter(1.5, [&] { seen.push_back(mainLoop().now() - start); });
    mainLoop().advance(5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0], 0.5);
    EXPECT_DOUBLE_EQ(seen[1], 1.5);
    // The clock ends at the full 5 seconds, although the last block was due at 1.5.
    EXPECT_DOUBLE_EQ(mainLoop().now() - start, 5.0);
}

TEST(RunLoop, WorkScheduledByDueWorkRunsWithinTheSameAdvance) {
    std::string order;
    // At 1.0 this adds "a" and posts "b" for the same moment, so "b" runs before anything due
    // later. At 2.0 "x" precedes "c", because it was posted before the advance began and "c" only
    // during it.
    mainLoop().postAfter(1.0, [&] {
        order += "a";
        mainLoop().postAfter(1.0, [&] { order += "c"; });  // due at 2.0
        mainLoop().post([&] { order += "b"; });             // due now (1.0)
    });
    mainLoop().postAfter(2.0, [&] { order += "x"; });  // posted earlier than c for the same time
    mainLoop().postAfter(2.5, [&] {
        mainLoop().postAfter(1.0, [&] { order += "outside"; });  // due at 3.5, beyond the window
    });
    mainLoop().advance(3.0);
    EXPECT_EQ(order, "abxc");
    mainLoop().advance(0.5);
    EXPECT_EQ(order, "abxcoutside");
}

TEST(RunLoop, NothingRunsBeforeItIsDueAndCancelledWorkNeverRuns) {
    int ran = 0;
    // Adding 10 here and 1 below shows which block ran: a final 1 means just the one not
    // cancelled.
    auto id = mainLoop().postAfter(1.0, [&] { ran += 10; });
    mainLoop().postAfter(1.0, [&] { ran += 1; });
    mainLoop().advance(0.999);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(mainLoop().cancel(id));
    // The id is spent after the first cancel, so a second one reports that there was nothing to
    // cancel.
    EXPECT_FALSE(mainLoop().cancel(id));
    mainLoop().advance(0.001);
    EXPECT_EQ(ran, 1);
}

// Calls back into the run loop when destroyed, as a view that cancels its
// queued layout pass does.
struct CancelsOnDestruction {
    RunLoop::TaskId other = 0;
    int* posted = nullptr;
    ~CancelsOnDestruction() {
        mainLoop().cancel(other);
        // Copies the pointer into the block, because this object is gone by the time the block
        // runs.
        mainLoop().post([p = posted] { ++*p; });
    }
};

TEST(RunLoop, CancellingTheLastOwnerOfAnObjectThatUsesTheLoopWhenDestroyedDoesNotDeadlock) {
    int ran = 0;
    int posted = 0;
    auto other = mainLoop().postAfter(1.0, [&] { ran += 10; });
    auto holder = std::make_shared<CancelsOnDestruction>();
    holder->other = other;
    holder->posted = &posted;
    auto id = mainLoop().postAfter(1.0, [holder, &ran] { ran += 1; });
    holder.reset();  // the block is now the only owner
    // Cancelling destroys the block, and with it the holder, whose destructor calls cancel() and
    // post() on this same loop. The loop must not hold a non-recursive lock at that moment, or the
    // nested calls would hang.
    EXPECT_TRUE(mainLoop().cancel(id));
    mainLoop().advance(2.0);
    EXPECT_EQ(ran, 0) << "both blocks were cancelled";
    EXPECT_EQ(posted, 1) << "the destructor's post ran";
}

TEST(RunLoop, RunDueDoesNotMoveVirtualTime) {
    const double start = mainLoop().now();
    int ran = 0;
    mainLoop().post([&] { ++ran; });
    mainLoop().postAfter(1, [&] { ++ran; });
    // Counts the blocks run: the one due now, not the one due in a second.
    EXPECT_EQ(mainLoop().runDue(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(mainLoop().now(), start);
}

TEST(RunLoop, NegativeDelayCountsAsNow) {
    std::string order;
    mainLoop().post([&] { order += "a"; });
    // Were the delay taken as a time in the past, this block would run before "a"; treated as now,
    // it keeps its posting order.
    mainLoop().postAfter(-5, [&] { order += "b"; });
    mainLoop().runDue();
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
                    // Counts a block only if it runs on the main thread, so reaching 100 (4
                    // workers with 25 posts each) shows that none ran on a worker.
                    if (std::this_thread::get_id() == mainId) ++onMain;
                });
            }
        });
    }
    for (auto& w : workers) w.join();
    // The blocks refer to locals of this test, so it has to wait for them before it returns.
    EXPECT_TRUE(testenv::waitFor([&] { return onMain == 100; }));
}

TEST(RunLoop, RunUntilGivesUpAtTheRealDeadline) {
    EXPECT_FALSE(mainLoop().runUntil([] { return false; }, 0.05));
}

TEST(RunLoop, VirtualRunStopsWhenNothingIsLeftOrOnStop) {
    int ticks = 0;
    // The block posts itself again by name, which is why it is a named std::function captured by
    // reference.
    std::function<void()> tick = [&] {
        if (++ticks == 3) {
            mainLoop().stop();
            return;
        }
        mainLoop().postAfter(10, tick);
    };
    mainLoop().postAfter(10, tick);
    // Would set ticks to 100 if run() went on after stop(). The ticks come at 10, 20 and 30, and
    // the third stops the loop long before 1000.
    mainLoop().postAfter(1000, [&] { ticks = 100; });
    mainLoop().run();
    EXPECT_EQ(ticks, 3);
}

TEST(RunLoop, RealClockRunsDelayedWork) {
    mainLoop().useRealClock();
    bool ran = false;
    mainLoop().postAfter(0.02, [&] { ran = true; });
    // The 5 seconds are only an upper limit; the wait ends once the block, due after 0.02, has
    // run.
    EXPECT_TRUE(mainLoop().runUntil([&] { return ran; }, 5.0));
}

TEST(RunLoop, AdvanceNeedsTheVirtualClock) {
    mainLoop().useRealClock();
    EXPECT_THROW(mainLoop().advance(1), std::logic_error);
}

}  // namespace
