// Work off the main thread reports busy and idle, and a waiter wakes on the
// end of a piece of work or on a block posted to the main run loop.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/BackgroundWork.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"

namespace {

std::chrono::steady_clock::time_point backgroundWorkDeadline() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(30);
}

}  // namespace

TEST(BackgroundWork, ABlockOnAQueueIsBusyFromAsyncUntilItRanAndItsEndWakesAWaiter) {
    const std::size_t before = BackgroundWork::inProgress();
    auto queue = DispatchQueue::createSerial("background-work-test");
    std::promise<void> release;
    auto released = release.get_future().share();
    std::promise<void> started;
    queue->async([released, &started] {
        started.set_value();
        released.wait();
    });
    queue->async([] {});
    // Both count: the one running and the one queued behind it.
    started.get_future().wait();
    EXPECT_EQ(BackgroundWork::inProgress(), before + 2);

    BackgroundWork::Watcher watcher;
    std::uint64_t seen = BackgroundWork::generation();
    release.set_value();
    while (BackgroundWork::inProgress() != before) {
        ASSERT_TRUE(BackgroundWork::waitForEvent(seen, backgroundWorkDeadline())) << "no idle event";
        seen = BackgroundWork::generation();
    }
    EXPECT_EQ(BackgroundWork::inProgress(), before);
}

TEST(BackgroundWork, ABlockPostedToTheMainRunLoopWakesAWatcher) {
    BackgroundWork::Watcher watcher;
    const std::uint64_t seen = BackgroundWork::generation();
    std::thread poster([] { RunLoop::main().post([] {}); });
    EXPECT_TRUE(BackgroundWork::waitForEvent(seen, backgroundWorkDeadline()));
    poster.join();
    RunLoop::main().runDue();
}

TEST(BackgroundWork, WaitUntilIdleReturnsWhenTheLastPieceEndsOrTheLimitPasses) {
    EXPECT_TRUE(BackgroundWork::waitUntilIdle(std::chrono::seconds(0)));
    BackgroundWork::busy();
    // Nothing ends it: the limit passes.
    EXPECT_FALSE(BackgroundWork::waitUntilIdle(std::chrono::milliseconds(1)));
    std::thread ender([] { BackgroundWork::idle(); });
    EXPECT_TRUE(BackgroundWork::waitUntilIdle(std::chrono::seconds(30)));
    ender.join();
    EXPECT_EQ(BackgroundWork::inProgress(), 0u);
}

TEST(BackgroundWork, AnExitWaitsForBlocksButNotForTransfersInFlight) {
    ASSERT_TRUE(BackgroundWork::waitUntilIdle(std::chrono::seconds(30)));
    BackgroundWork::transferBusy();
    EXPECT_EQ(BackgroundWork::inProgress(), 1u);
    // The transfer holds a full wait, not the exit's.
    EXPECT_FALSE(BackgroundWork::waitUntilIdle(std::chrono::milliseconds(1)));
    EXPECT_TRUE(BackgroundWork::waitUntilIdleButTransfers(std::chrono::seconds(0)));

    // A block holds both until it ends; its end leaves the transfer counted.
    BackgroundWork::busy();
    EXPECT_FALSE(BackgroundWork::waitUntilIdleButTransfers(std::chrono::milliseconds(1)));
    std::thread ender([] { BackgroundWork::idle(); });
    EXPECT_TRUE(BackgroundWork::waitUntilIdleButTransfers(std::chrono::seconds(30)));
    ender.join();
    EXPECT_EQ(BackgroundWork::inProgress(), 1u);
    // A block's idle too many does not take the transfer's count.
    BackgroundWork::idle();
    EXPECT_EQ(BackgroundWork::inProgress(), 1u);

    BackgroundWork::transferIdle();
    EXPECT_EQ(BackgroundWork::inProgress(), 0u);
    EXPECT_TRUE(BackgroundWork::waitUntilIdle(std::chrono::seconds(0)));
}

// A child made by fork has none of its parent's worker threads: what they had
// in progress never ends there, so the child does not count it and settles.
TEST(BackgroundWork, AChildOfAForkDoesNotWaitForItsParentsWork) {
    BackgroundWork::busy();  // a piece the parent's worker is still running
    BackgroundWork::transferBusy();
    const std::size_t inParent = BackgroundWork::inProgress();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool settled =
            BackgroundWork::inProgress() == 0 && BackgroundWork::waitUntilIdle(std::chrono::seconds(0));
        BackgroundWork::busy();
        const bool counts = BackgroundWork::inProgress() == 1;
        BackgroundWork::idle();
        ::_exit(settled && counts && BackgroundWork::inProgress() == 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(BackgroundWork::inProgress(), inParent);  // the parent's count is its own
    BackgroundWork::transferIdle();
    BackgroundWork::idle();
    EXPECT_EQ(BackgroundWork::inProgress(), inParent - 2);
}
