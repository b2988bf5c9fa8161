#pragma once
// Work in progress off the main thread: blocks queued on or running on a
// dispatch queue's threads, and HTTP transfers. Each piece is marked busy when
// it starts and idle when it ends, after it handed its result to the main run
// loop; the main run loop reports every block scheduled. A caller that wants
// the process to settle (the simulator's `wait` on the virtual clock) waits
// for these events instead of polling real time.
#include <chrono>
#include <cstddef>
#include <cstdint>

class BackgroundWork {
public:
    // A piece of work started / ended. Thread-safe; `idle` wakes waiters.
    static void busy();
    static void idle();
    static std::size_t inProgress();
    // A transfer (an HTTP request) started / ended: work in progress like the
    // rest, but one that waits on a peer and writes nothing of the app's
    // itself; what it hands on is queued as blocks, which count on their own.
    static void transferBusy();
    static void transferIdle();

    // The main run loop scheduled a block: wakes waiters.
    static void posted();

    // Posts wake only while a watcher exists: hold one for the whole wait,
    // read generation() before looking at the state, then waitForEvent().
    class Watcher {
    public:
        Watcher();
        ~Watcher();
        Watcher(const Watcher&) = delete;
        Watcher& operator=(const Watcher&) = delete;
    };
    // Counts every event above.
    static std::uint64_t generation();
    // Waits until the generation differs from `seen` or `deadline` passes.
    // False on the deadline.
    static bool waitForEvent(std::uint64_t seen, std::chrono::steady_clock::time_point deadline);
    // Waits until no piece is in progress, at most `limit`; false if the limit
    // passed first. A process waits so before it ends, so that static
    // destruction does not tear down what a worker thread still uses.
    static bool waitUntilIdle(std::chrono::steady_clock::duration limit);
    // The same but for transfers, for a process that leaves at once without
    // static destruction: every block that may write ends first, while a
    // request still in flight ends as a killed app's does.
    static bool waitUntilIdleButTransfers(std::chrono::steady_clock::duration limit);
};
