#include "core/BackgroundWork.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

struct BackgroundWorkState {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t inProgress = 0;
    std::size_t transfers = 0;  // of inProgress
    std::uint64_t generation = 0;
    // Posts are frequent and nobody waits most of the time: skip the lock then.
    std::atomic<int> waiters{0};
};

// Never destroyed: workers may still end their work while the process exits.
std::atomic<BackgroundWorkState*> gBackgroundWorkState{nullptr};

BackgroundWorkState& backgroundWorkState() {
    static BackgroundWorkState* const first = [] {
        auto* made = new BackgroundWorkState;
        gBackgroundWorkState = made;
        // A child made by fork has none of its parent's worker threads, so
        // the work they had in progress never ends there: the child counts
        // afresh (the parent's state is left alone, its lock may be held).
        ::pthread_atfork(nullptr, nullptr, [] { gBackgroundWorkState = new BackgroundWorkState; });
        return made;
    }();
    (void)first;
    return *gBackgroundWorkState.load();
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
        if (s.inProgress > s.transfers) --s.inProgress;
        ++s.generation;
    }
    s.changed.notify_all();
}

void BackgroundWork::transferBusy() {
    auto& s = backgroundWorkState();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.inProgress;
    ++s.transfers;
    ++s.generation;
}

void BackgroundWork::transferIdle() {
    auto& s = backgroundWorkState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.transfers > 0) {
            --s.transfers;
            if (s.inProgress > 0) --s.inProgress;
        }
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

namespace {

// Waits until no more pieces are in progress than `allowed` says may stay.
bool backgroundWorkWaitUntil(std::size_t (*allowed)(const BackgroundWorkState&),
                             std::chrono::steady_clock::duration limit) {
    auto& s = backgroundWorkState();
    std::unique_lock<std::mutex> lock(s.mutex);
    return s.changed.wait_for(lock, limit, [&] { return s.inProgress <= allowed(s); });
}

}  // namespace

bool BackgroundWork::waitUntilIdle(std::chrono::steady_clock::duration limit) {
    return backgroundWorkWaitUntil([](const BackgroundWorkState&) { return std::size_t{0}; }, limit);
}

bool BackgroundWork::waitUntilIdleButTransfers(std::chrono::steady_clock::duration limit) {
    return backgroundWorkWaitUntil([](const BackgroundWorkState& s) { return s.transfers; }, limit);
}
