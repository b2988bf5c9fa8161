/*
 * Checks that a per-thread object is the same on repeated calls within one thread, differs between
 * threads, and is gone once its thread has been joined. An atomic counter, raised in the
 * constructor and lowered in the destructor of the stored type, shows how many objects are alive
 * at a given moment.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/ThreadScratch.h"

namespace {

std::atomic<int> gThreadScratchLive{0};

struct ThreadScratchCounted {
    ThreadScratchCounted() { ++gThreadScratchLive; }
    ~ThreadScratchCounted() { --gThreadScratchLive; }
    std::vector<int> values;
};

TEST(ThreadScratch, EachThreadHasItsOwnObjectFreedWhenItExits) {
    auto& mine = ThreadScratch<ThreadScratchCounted>::current();
    mine.values = {1};
    EXPECT_EQ(&ThreadScratch<ThreadScratchCounted>::current(), &mine);
    // Taken after this thread's own object exists, so the later comparison is off only if a
    // worker's object outlives its thread.
    const int liveBefore = gThreadScratchLive.load();

    std::vector<std::thread> threads;
    std::atomic<int> distinct{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            auto& theirs = ThreadScratch<ThreadScratchCounted>::current();
            if (&theirs != &mine && theirs.values.empty()) ++distinct;
            theirs.values.push_back(t);
            EXPECT_EQ(&ThreadScratch<ThreadScratchCounted>::current(), &theirs);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(distinct.load(), 4);
    // The threads' objects went with them; this thread's stays as it was.
    EXPECT_EQ(gThreadScratchLive.load(), liveBefore);
    EXPECT_EQ(ThreadScratch<ThreadScratchCounted>::current().values, std::vector<int>{1});
}

}  // namespace
