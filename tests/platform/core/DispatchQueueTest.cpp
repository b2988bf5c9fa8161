#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "support/TestEnvironment.h"

namespace {

TEST(DispatchQueue, SerialQueueRunsBlocksOneAtATimeInOrder) {
    auto queue = DispatchQueue::createSerial("test.serial");
    std::vector<int> order;
    std::atomic<int> concurrent{0}, maxConcurrent{0};
    for (int i = 0; i < 50; ++i) {
        queue->async([&, i] {
            int now = ++concurrent;
            maxConcurrent = std::max(maxConcurrent.load(), now);
            order.push_back(i);
            --concurrent;
        });
    }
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
        try {
            queue->sync([] {});
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    EXPECT_TRUE(refused);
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
    queue->sync([] {});
    EXPECT_FALSE(ran);
    RunLoop::main().advance(1.0);
    queue->sync([] {});
    EXPECT_TRUE(ran);
}

TEST(DispatchQueue, QueueReleasedFromItsOwnBlockDoesNotHang) {
    std::atomic<bool> done{false};
    {
        auto queue = DispatchQueue::createSerial("test.self-release");
        queue->async([queue, &done]() mutable {
            queue.reset();
            done = true;
        });
    }
    EXPECT_TRUE(testenv::waitFor([&] { return done.load(); }));
}

TEST(DispatchOnce, RunsOnceAcrossThreads) {
    DispatchOnceFlag flag;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { dispatchOnce(flag, [&] { ++calls; }); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls, 1);
}

}  // namespace
