/*
 * Exercises serial queues, the global queue, the main queue and dispatchOnce with real threads.
 * Blocks record what they did in locals captured by reference, so the tests wait for the blocks
 * before they read the results. They wait in one of three ways: an empty sync on a serial queue,
 * which returns once the earlier blocks are done, testenv::waitFor on a condition, or
 * waitForGlobalQueueIdle. Delayed blocks follow the run loop's clock, which the test moves by
 * hand.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "support/TestEnvironment.h"

namespace {

TEST(DispatchQueue, SerialQueueRunsBlocksOneAtATimeInOrder) {
    auto queue = DispatchQueue::createSerial("test.serial");
    // Has no lock of its own: it relies on the queue running one block at a time, and is read only
    // after the sync below.
    std::vector<int> order;
    std::atomic<int> concurrent{0}, maxConcurrent{0};
    for (int i = 0; i < 50; ++i) {
        queue->async([&, i] {
            // Raised on entry and lowered on exit, so a block that starts while another is still
            // inside sees 2, and the maximum would no longer be 1.
            int now = ++concurrent;
            maxConcurrent = std::max(maxConcurrent.load(), now);
            order.push_back(i);
            --concurrent;
        });
    }
    // Queued behind the 50 blocks, so its return means they have all run; without it the size
    // check would race with them.
    queue->sync([] {});
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(maxConcurrent, 1);
}

TEST(DispatchQueue, SyncOnSerialQueueFromItselfIsRefused) {
    auto queue = DispatchQueue::createSerial("test.reentrant");
    bool refused = false;
    queue->sync([&] {
        EXPECT_TRUE(queue->isCurrent());
        // The inner sync would wait for a block that cannot start until the outer one ends. The
        // queue throws instead, and the exception is caught here so that it does not leave the
        // outer block.
        try {
            queue->sync([] {});
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    EXPECT_TRUE(refused);
    // The answer depends on the calling thread: true inside the block, false once the test is
    // outside it.
    EXPECT_FALSE(queue->isCurrent());
}

TEST(DispatchQueue, GlobalQueueRunsConcurrentlyAndHandsBackToMain) {
    std::atomic<int> done{0};
    std::mutex m;
    std::vector<int> onMain;
    for (int i = 0; i < 20; ++i) {
        DispatchQueue::global()->async([&, i] {
            EXPECT_FALSE(RunLoop::main().isMainThread());
            DispatchQueue::main()->async([&, i] {
                EXPECT_TRUE(RunLoop::main().isMainThread());
                std::lock_guard<std::mutex> lock(m);
                onMain.push_back(i);
                // Raised after the push, so when the wait below sees 20, all 20 entries are in
                // onMain.
                ++done;
            });
        });
    }
    EXPECT_TRUE(testenv::waitFor([&] { return done == 20; }));
    EXPECT_EQ(onMain.size(), 20u);
}

TEST(DispatchQueue, MainSyncFromMainThreadRunsInline) {
    bool ran = false;
    DispatchQueue::main()->sync([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(DispatchQueue, MainSyncFromWorkerWaitsForTheMainThread) {
    std::atomic<bool> workerDone{false};
    int value = 0;
    std::thread worker([&] {
        DispatchQueue::main()->sync([&] { value = 42; });
        workerDone = true;
    });
    // The wait must come before the join: the worker's sync needs the main thread to run its
    // block, and a main thread stuck in join would never get to it.
    EXPECT_TRUE(testenv::waitFor([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_EQ(value, 42);
}

TEST(DispatchQueue, AfterIsTimedByTheRunLoopClock) {
    auto queue = DispatchQueue::createSerial("test.after");
    std::atomic<bool> ran{false};
    bool mainRan = false;
    queue->after(2.0, [&] { ran = true; });
    DispatchQueue::main()->after(1.0, [&] { mainRan = true; });
    RunLoop::main().advance(1.0);
    EXPECT_TRUE(mainRan);
    // Flushes the queue before the check, so that a block handed over too early would have run by
    // now and be caught. At clock 1.0 the block due at 2.0 must still be waiting.
    queue->sync([] {});
    EXPECT_FALSE(ran);
    // Brings the clock to 2.0, when the block is due; the sync after it then waits behind that
    // block.
    RunLoop::main().advance(1.0);
    queue->sync([] {});
    EXPECT_TRUE(ran);
}

TEST(DispatchQueue, QueueReleasedFromItsOwnBlockDoesNotHang) {
    std::atomic<bool> done{false};
    {
        auto queue = DispatchQueue::createSerial("test.self-release");
        // The block owns a copy of the handle, and mutable lets it reset that copy. If the outer
        // handle has gone by then, the queue loses the test's last reference while running its own
        // block, where waiting for that block to end would hang.
        queue->async([queue, &done]() mutable {
            queue.reset();
            done = true;
        });
    }
    EXPECT_TRUE(testenv::waitFor([&] { return done.load(); }));
}

TEST(DispatchQueue, SerialQueueTakesAThreadOnItsFirstBlock) {
    auto queue = DispatchQueue::createSerial("test.on-demand");
    // Creating the queue takes no thread; one bearing its name appears only after the first block.
    EXPECT_EQ(testenv::threadsNamed("test.on-demand"), 0u);
    bool ran = false;
    queue->sync([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(testenv::threadsNamed("test.on-demand"), 1u);
}

// Counts the threads of this process: on Linux, /proc/self/task holds one directory for each.
std::size_t dispatchTestThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Queues used one after another share the threads that are free: a start that
// makes many queues does not pay a thread for each.
TEST(DispatchQueue, QueuesUsedInTurnShareTheFreeThreads) {
    // The global queue and one serial queue each run a block before the baseline is taken, so that
    // threads they start are already in the count.
    DispatchQueue::global()->sync([] {});
    auto warmUp = DispatchQueue::createSerial("test.share-0");
    warmUp->sync([] {});
    const std::size_t before = dispatchTestThreadCount();
    // Keeps the six queues alive to the end, so the thread count stays low by sharing and not
    // because finished queues were destroyed.
    std::vector<std::shared_ptr<DispatchQueue>> queues;
    std::vector<int> ran;
    for (int i = 1; i <= 6; ++i) {
        queues.push_back(DispatchQueue::createSerial("test.share-" + std::to_string(i)));
        queues.back()->sync([&ran, i] { ran.push_back(i); });
        std::atomic<bool> globalRan{false};
        DispatchQueue::global()->async([&] { globalRan = true; });
        ASSERT_TRUE(testenv::waitFor([&] { return globalRan.load(); }));
        // The flag is set inside the block, before its thread is free again; waiting for idle lets
        // the next round find that thread unused.
        ASSERT_TRUE(DispatchQueue::waitForGlobalQueueIdle(30));
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // One thread of slack is allowed; a thread for each of the six queues would go over it.
    EXPECT_LE(dispatchTestThreadCount(), before + 1);
}

// Global blocks waiting for a serial queue, more of them than the global queue
// runs at once: the serial queue's turn still gets a thread.
TEST(DispatchQueue, SerialQueueRunsWhileGlobalBlocksWaitForIt) {
    constexpr int kWaiters = 12;
    auto target = DispatchQueue::createSerial("test.waited-for");
    std::atomic<int> done{0};
    for (int i = 0; i < kWaiters; ++i) {
        DispatchQueue::global()->async([&] {
            target->sync([] {});
            ++done;
        });
    }
    EXPECT_TRUE(testenv::waitFor([&] { return done.load() == kWaiters; }, 60));
    // The blocks use target and done by reference, and done is raised just before a block returns,
    // so this lets them finish before those locals go.
    EXPECT_TRUE(DispatchQueue::waitForGlobalQueueIdle(30));
}

// A child made by fork has none of its parent's threads: its queues run on
// threads of its own, the global queue too.
TEST(DispatchQueue, ChildOfAForkRunsBlocksOnThreadsOfItsOwn) {
    // Puts the parent's global queue to use first, so that the fork happens with a queue that has
    // already run a block, then waits for it to fall idle.
    std::atomic<bool> parentRan{false};
    DispatchQueue::global()->async([&] { parentRan = true; });
    ASSERT_TRUE(testenv::waitFor([&] { return parentRan.load(); }));
    ASSERT_TRUE(DispatchQueue::waitForGlobalQueueIdle(30));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child can report only through its exit code, 0 when both the serial and the global block
    // ran. It leaves by _exit, so it never returns into the test runner or runs the parent's exit
    // handlers.
    if (child == 0) {
        bool serialRan = false;
        DispatchQueue::createSerial("test.forked")->sync([&] { serialRan = true; });
        auto globalRan = std::make_shared<std::promise<void>>();
        auto ran = globalRan->get_future();
        DispatchQueue::global()->async([globalRan] { globalRan->set_value(); });
        // Bounded only so that a broken queue fails instead of hanging.
        const bool ok = serialRan && ran.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this is checked before the status is read as
    // one.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The global queue starts its threads as blocks need them, yet blocks that
// wait for each other still run side by side.
TEST(DispatchQueue, GlobalQueueStartsAThreadForABlockThatFindsEveryThreadBusy) {
    std::mutex m;
    std::condition_variable cv;
    // Guarded by m. Were both blocks run in turn on one thread, the first would time out seeing 1
    // and only the second would see 2, leaving finished at 1.
    int arrived = 0;
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i) {
        DispatchQueue::global()->async([&] {
            std::unique_lock<std::mutex> lock(m);
            ++arrived;
            cv.notify_all();
            // Bounded only so that a broken queue fails instead of hanging.
            if (cv.wait_for(lock, std::chrono::seconds(30), [&] { return arrived == 2; })) ++finished;
        });
    }
    EXPECT_TRUE(testenv::waitFor([&] { return finished.load() == 2; }, 60));
    EXPECT_TRUE(DispatchQueue::waitForGlobalQueueIdle(30));
}

TEST(DispatchOnce, RunsOnceAcrossThreads) {
    DispatchOnceFlag flag;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // Eight threads race for the same flag; calls is read only after they have all been joined.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { dispatchOnce(flag, [&] { ++calls; }); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls, 1);
}

}  // namespace
