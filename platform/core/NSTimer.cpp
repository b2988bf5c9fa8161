/*
 * Runs a block once or periodically through delayed tasks on the main run loop. Each timer has at
 * most one pending task, whose id is in task_, with 0 for none; arm() replaces it, and a repeating
 * timer arms itself again at each firing. The task holds a strong reference, so a scheduled timer
 * needs no other owner.
 */
#include "core/NSTimer.h"

#include <algorithm>
#include <cmath>

Ref<NSTimer> NSTimer::scheduledTimer(double interval, bool repeats, Block block) {
    auto timer = NSTimer::timer(interval, repeats, std::move(block));
    timer->schedule();
    return timer;
}

Ref<NSTimer> NSTimer::timer(double interval, bool repeats, Block block) {
    return New<NSTimer>(interval, repeats, std::move(block));
}

// Like the platform, an interval of zero or less becomes 0.1 ms.
NSTimer::NSTimer(double interval, bool repeats, Block block)
    : interval_(interval > 0 ? interval : 0.0001), repeats_(repeats), block_(std::move(block)) {}

NSTimer::~NSTimer() {
    if (task_) RunLoop::main().cancel(task_);
}

void NSTimer::schedule() {
    if (!valid_ || scheduled_) return;
    scheduled_ = true;
    arm(RunLoop::main().now() + interval_);
}

void NSTimer::arm(double date) {
    if (task_) RunLoop::main().cancel(task_);
    fireDate_ = date;
    auto self = selfRef<NSTimer>();  // the run loop keeps a scheduled timer alive
    task_ = RunLoop::main().postAfter(date - RunLoop::main().now(), [self] { self->fired(); });
}

void NSTimer::fired() {
    // This task is already running, so its id is forgotten before arm() could try to cancel it.
    task_ = 0;
    if (!valid_) return;
    if (repeats_) {
        // Missed firings are skipped: the next one is the first after now.
        const double now = RunLoop::main().now();
        double next = fireDate_ + interval_;
        // With fireDate_ 10, interval_ 2 and now 15, floor(2.5) + 1 gives 3 periods, so the next
        // firing is at 16, still in step with the first.
        if (next <= now) next = fireDate_ + interval_ * (std::floor((now - fireDate_) / interval_) + 1);
        // Armed before the block runs, so that invalidate() or setTimeInterval() inside it acts on
        // the new task.
        arm(next);
    } else {
        valid_ = false;
    }
    runBlock();
}

void NSTimer::runBlock() {
    // The block may drop the last outside reference, yet members are still used after it returns.
    auto keepAlive = selfRef<NSTimer>();
    firing_ = true;
    if (block_) block_(*this);
    firing_ = false;
    // An invalidated timer lets go of its block (and whatever it captured).
    if (!valid_) block_ = nullptr;
}

void NSTimer::fire() {
    if (!valid_) return;
    if (!repeats_) {
        valid_ = false;
        if (task_) RunLoop::main().cancel(task_);
        task_ = 0;
    }
    runBlock();
}

void NSTimer::invalidate() {
    valid_ = false;
    if (task_) {
        RunLoop::main().cancel(task_);
        task_ = 0;
    }
    // A running block must not be destroyed under itself; runBlock() releases it afterwards.
    if (!firing_) block_ = nullptr;
}

void NSTimer::setTimeInterval(double interval) {
    const double period = interval > 0 ? interval : 0.0001;
    if (period == interval_) return;
    interval_ = period;
    if (valid_ && scheduled_ && repeats_) arm(RunLoop::main().now() + interval_);
}

void NSTimer::setFireDate(double date) {
    if (!valid_ || !scheduled_) return;
    arm(date);
}
