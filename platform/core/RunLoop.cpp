/*
 * Keeps blocks in a map ordered by due time and then sequence number, and runs them on whichever
 * thread calls runDue(), advance(), runUntil() or run(). A second map leads from a task's id,
 * which is its sequence number, to its key; both maps change together under mutex_. A due block is
 * moved out of the maps first and called with the mutex free, so it may itself post, cancel or
 * stop.
 */
#include "core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/BackgroundWork.h"

RunLoop& RunLoop::main() {
    // Never destroyed, like the main queue that feeds it (DispatchQueue.cpp).
    static auto* loop = new RunLoop;
    return *loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()), mainThread_(std::this_thread::get_id()) {}

void RunLoop::useRealClock() {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = std::make_shared<RealClock>();
    virtualClock_ = nullptr;
    wake_.notify_all();
}

void RunLoop::useVirtualClock(double start) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto clock = std::make_shared<VirtualClock>(start);
    // Taken before the move empties `clock`. clock_ owns the object, so both fields must change
    // under one lock.
    virtualClock_ = clock.get();
    clock_ = std::move(clock);
    wake_.notify_all();
}

bool RunLoop::isVirtual() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return virtualClock_ != nullptr;
}

double RunLoop::now() const {
    std::shared_ptr<Clock> clock;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The copy keeps the clock alive if another thread switches clocks before the call below.
        clock = clock_;
    }
    return clock->now();
}

bool RunLoop::isMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::this_thread::get_id() == mainThread_;
}

void RunLoop::adoptCurrentThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

RunLoop::TaskId RunLoop::post(Block block) { return postAfter(0, std::move(block)); }

RunLoop::TaskId RunLoop::postAfter(double delay, Block block) {
    TaskId id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Reads clock_ directly, since now() would lock mutex_ a second time. At time 100 a delay
        // of -3 gives due 100, behind blocks already due at 100, whose numbers are lower.
        Key key{clock_->now() + std::max(0.0, delay), nextSeq_++};
        tasks_.emplace(key, std::move(block));
        keys_.emplace(key.seq, key);
        wake_.notify_all();
        id = key.seq;
    }
    BackgroundWork::posted();
    return id;
}

bool RunLoop::cancel(TaskId id) {
    Block dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = keys_.find(id);
        // A running block has already left both maps, so cancelling it from inside itself returns
        // false.
        if (it == keys_.end()) return false;
        dropped = std::move(tasks_.extract(it->second).mapped());
        keys_.erase(it);
    }
    // Destroyed outside the lock: the block may hold the last reference to
    // an object whose destructor posts or cancels work of its own.
    return true;
}

std::size_t RunLoop::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

std::optional<double> RunLoop::nextDueTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.due;
}

std::optional<std::pair<RunLoop::Key, RunLoop::Block>> RunLoop::takeDue(double limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tasks_.empty() || tasks_.begin()->first.due > limit) return std::nullopt;
    auto node = tasks_.extract(tasks_.begin());
    keys_.erase(node.key().seq);
    return std::make_pair(node.key(), std::move(node.mapped()));
}

std::size_t RunLoop::runDue() {
    std::size_t ran = 0;
    // The time is read afresh for each block, so on the real clock work that falls due during the
    // loop runs too.
    while (auto task = takeDue(now())) {
        task->second();
        ++ran;
    }
    return ran;
}

void RunLoop::advance(double seconds) {
    if (!isVirtual()) throw std::logic_error("RunLoop::advance needs the virtual clock");
    // From 100, advance(5) with blocks due at 102 and 107 sets the clock to 102, runs the first,
    // then ends at 105 with the second still waiting. If the first posts with a delay of 1, that
    // block runs at 103 in the same call.
    const double target = now() + std::max(0.0, seconds);
    while (auto task = takeDue(target)) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // An overdue block must not turn time back, and an earlier block may have switched to
            // the real clock, hence both tests.
            if (virtualClock_ && task->first.due > virtualClock_->now()) virtualClock_->set(task->first.due);
        }
        task->second();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (virtualClock_ && virtualClock_->now() < target) virtualClock_->set(target);
    }
    runDue();
}

void RunLoop::waitForWork(double realSeconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopRequested_) return;
    double wait = realSeconds;
    // Only real-clock due times can shorten the wait: a block due in 0.02 s cuts a 0.05 s wait to
    // 0.02. Virtual time does not pass while waiting, so there only a block already due matters.
    if (!tasks_.empty() && !virtualClock_) {
        wait = std::min(wait, tasks_.begin()->first.due - clock_->now());
    } else if (!tasks_.empty() && tasks_.begin()->first.due <= clock_->now()) {
        return;
    }
    if (wait <= 0) return;
    // Every post raises nextSeq_, so a changed value tells new work from a spurious wakeup.
    const std::uint64_t seqBefore = nextSeq_;
    wake_.wait_for(lock, std::chrono::duration<double>(wait),
                   [&] { return nextSeq_ != seqBefore || stopRequested_; });
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double realTimeout) {
    using steady = std::chrono::steady_clock;
    const auto deadline = steady::now() + std::chrono::duration_cast<steady::duration>(
                                              std::chrono::duration<double>(realTimeout));
    for (;;) {
        runDue();
        if (condition()) return true;
        const double left = std::chrono::duration<double>(deadline - steady::now()).count();
        if (left <= 0) return condition();
        // Wake at least every 50 ms so conditions on state changed by other
        // threads without posting are noticed.
        waitForWork(std::min(left, 0.05));
    }
}

void RunLoop::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Clears a stop() made before this call; only a later one ends the loop, once the due
        // blocks have run.
        stopRequested_ = false;
    }
    for (;;) {
        runDue();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopRequested_) return;
        }
        if (isVirtual()) {
            auto next = nextDueTime();
            if (!next) return;
            advance(std::max(0.0, *next - now()));
        } else {
            waitForWork(1.0);
        }
    }
}

void RunLoop::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopRequested_ = true;
    wake_.notify_all();
}

void RunLoop::resetForTesting(double start) {
    std::map<Key, Block> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
        // nextSeq_ runs on, so an id from before the reset cannot match a block posted after it.
        keys_.clear();
        stopRequested_ = false;
        auto clock = std::make_shared<VirtualClock>(start);
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
        mainThread_ = std::this_thread::get_id();
    }
    // Blocks are destroyed outside the lock: their captures may post again.
}
