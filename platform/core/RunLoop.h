#pragma once
// The main run loop: the main queue, timers and deferred blocks, on the real
// clock or on a virtual clock that tests advance explicitly.
//
// Scheduling is thread-safe; running happens on the main thread. Work runs in
// due-time order, first-in first-out among equal times. With the virtual
// clock, time moves only through advance(); runDue() and runUntil() run what
// is due without moving it.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/Clock.h"

class RunLoop {
public:
    using Block = std::function<void()>;
    using TaskId = std::uint64_t;

    // The process's main run loop. Its thread is the one that first asks for
    // it, unless adoptCurrentThread() names another.
    static RunLoop& main();

    // Clock choice. Switching drops nothing that is scheduled.
    void useRealClock();
    void useVirtualClock(double start = VirtualClock::kDefaultStart);
    bool isVirtual() const;
    double now() const;

    bool isMainThread() const;
    void adoptCurrentThread();

    // Schedules a block to run as soon as possible (after what is already due).
    TaskId post(Block block);
    // Schedules a block to run `delay` seconds from now (negative counts as 0).
    TaskId postAfter(double delay, Block block);
    // Removes a scheduled block; false when it already ran or never existed.
    bool cancel(TaskId id);

    std::size_t pendingCount() const;
    std::optional<double> nextDueTime() const;

    // Runs every block due now, including blocks they schedule for now.
    // Returns how many ran.
    std::size_t runDue();
    // Virtual clock only: moves time forward by `seconds`, running everything
    // that falls due on the way at its own due time.
    void advance(double seconds);
    // Runs due work (and work that other threads post) until the condition
    // holds or `realTimeout` real seconds pass. True when the condition held.
    bool runUntil(const std::function<bool()>& condition, double realTimeout);
    // Runs until stop() (real clock; with the virtual clock, advances to each
    // next due time until nothing is scheduled or stop() is called).
    void run();
    void stop();

    // Drops every scheduled block and restores a fresh virtual clock (tests).
    void resetForTesting(double start = VirtualClock::kDefaultStart);

private:
    RunLoop();
    struct Key {
        double due;
        std::uint64_t seq;
        bool operator<(const Key& other) const {
            return due < other.due || (due == other.due && seq < other.seq);
        }
    };
    std::optional<std::pair<Key, Block>> takeDue(double limit);
    void waitForWork(double realSeconds);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, Block> tasks_;
    std::map<TaskId, Key> keys_;
    std::uint64_t nextSeq_ = 1;
    std::shared_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::thread::id mainThread_;
    bool stopRequested_ = false;
};
