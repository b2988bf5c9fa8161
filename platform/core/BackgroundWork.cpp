#include "core/BackgroundWork.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

struct BackgroundWorkState {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t inProgress = 0;
    std::uint64_t generation = 0;
    // Posts are frequent and nobody waits most of the time: skip the lock then.
    std::atomic<int> waiters{0};
};

BackgroundWorkState& backgroundWorkState() {
    // Never destroyed: workers may still end their work while the process exits.
    static auto* state = new BackgroundWorkState;
    return *state;
}

}  // namespace

void BackgroundWork::busy() {
    auto& s = backgroundWorkState();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.inProgress;
    ++s.generation;
}

void BackgroundWork::idle() {
    auto& s = backgroundWorkState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.inProgress > 0) --s.inProgress;
        ++s.generation;
    }
    s.changed.notify_all();
}

std::size_t BackgroundWork::inProgress() {
    auto& s = backgroundWorkState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.inProgress;
}

void BackgroundWork::posted() {
    auto& s = backgroundWorkState();
    if (s.waiters.load() == 0) return;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.generation;
    }
    s.changed.notify_all();
}

std::uint64_t BackgroundWork::generation() {
    auto& s = backgroundWorkState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.generation;
}

BackgroundWork::Watcher::Watcher() { ++backgroundWorkState().waiters; }

BackgroundWork::Watcher::~Watcher() { --backgroundWorkState().waiters; }

bool BackgroundWork::waitForEvent(std::uint64_t seen, std::chrono::steady_clock::time_point deadline) {
    auto& s = backgroundWorkState();
    std::unique_lock<std::mutex> lock(s.mutex);
    return s.changed.wait_until(lock, deadline, [&] { return s.generation != seen; });
}

bool BackgroundWork::waitUntilIdle(std::chrono::steady_clock::duration limit) {
    Watcher watcher;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto seen = generation();
        if (inProgress() == 0) return true;
        if (!waitForEvent(seen, deadline)) return inProgress() == 0;
    }
}
