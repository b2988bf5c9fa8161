#include "support/TestEnvironment.h"
#include "core/BuildPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/BackgroundWork.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "foundation/NSTimeZone.h"
#include "network/http/HTTPOperationQueue.h"
#include "storage/NSBundle.h"
#include "support/servers/HttpTestServer.h"

namespace fs = std::filesystem;

namespace testenv {
namespace {
std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> list;
    return list;
}
fs::path gRoot;
}  // namespace

void addResetHook(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

fs::path sandboxRoot() { return gRoot; }

bool waitFor(const std::function<bool()>& condition, double realTimeout) {
    const bool held = RunLoop::main().runUntil(condition, realTimeout);
    EXPECT_TRUE(held) << "condition not met within " << realTimeout << " s";
    return held;
}

namespace {
// Work moves from transfers to background queues to the main run loop, and
// each stage is marked busy before the one that started it counts itself
// done, so one read of the count never misses work passing between stages.
// A transfer whose reply a test server holds is still busy, and is let be.
bool nothingInMotion() {
    if (BackgroundWork::inProgress() > testsupport::HttpTestServer::heldRepliesInProcess()) return false;
    const auto next = RunLoop::main().nextDueTime();
    return !next || *next > RunLoop::main().now();
}
}  // namespace

bool settle(double realTimeout) {
    using steady = std::chrono::steady_clock;
    const auto deadline = steady::now() + std::chrono::duration_cast<steady::duration>(
                                              std::chrono::duration<double>(realTimeout));
    // Short slices: the counters drop without waking the run loop.
    while (!RunLoop::main().runUntil(nothingInMotion, 0.002)) {
        if (steady::now() >= deadline) {
            ADD_FAILURE() << "still in motion after " << realTimeout << " s: "
                          << HTTPOperationQueue::transfersInFlightInProcess() << " transfers, "
                          << testsupport::HttpTestServer::heldRepliesInProcess() << " held, "
                          << BackgroundWork::inProgress() << " pieces of background work";
            return false;
        }
    }
    return true;
}

class Listener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        static std::atomic<int> counter{0};
        gRoot = fs::temp_directory_path() /
                ("ovtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(gRoot);
        Sandbox::setRoot(gRoot);
        RunLoop::main().resetForTesting();
        NSNotificationCenter::defaultCenter().removeAllObservers();
        NSTimeZone::resetDefaultTimeZone();
        NSBundle::setMainBundlePath(buildpaths::resourcesDir());
        NSBundle::setPreferredLocalization("zh-Hans");
        // Tests talk to loopback servers only: a made-up host fails at once.
        HTTPOperationQueue::setResolvesHostNames(false);
        for (auto& hook : hooks()) hook();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Background work of this test (a database read, a picture load) ends
        // before its sandbox goes and the next test's begins.
        DispatchQueue::waitForGlobalQueueIdle(2);
        RunLoop::main().resetForTesting();
        std::error_code ignored;
        fs::remove_all(gRoot, ignored);
    }
};

std::size_t threadsNamed(const std::string& name) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) ++count;
    }
    return count;
}

}  // namespace testenv

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testenv::Listener);
    const int result = RUN_ALL_TESTS();
    // Work still going on off the main thread (a transfer finishing and its
    // reply being mapped, a picture load) must end before static destruction
    // tears down what it uses (the mapping tables, say).
    BackgroundWork::waitUntilIdle(std::chrono::seconds(2));
    DispatchQueue::waitForGlobalQueueIdle(2);
    return result;
}
