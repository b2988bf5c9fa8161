#pragma once
// One-shot and repeating timers on the main run loop. A scheduled timer is
// kept alive by the run loop until it is invalidated (or, one-shot, fired).
#include <functional>

#include "core/NSObject.h"
#include "core/RunLoop.h"

class NSTimer : public NSObject {
public:
    using Block = std::function<void(NSTimer&)>;

    // Creates a timer and schedules it on the main run loop.
    static Ref<NSTimer> scheduledTimer(double interval, bool repeats, Block block);
    // Creates a timer that does nothing until schedule() is called.
    static Ref<NSTimer> timer(double interval, bool repeats, Block block);

    NSTimer(double interval, bool repeats, Block block);
    ~NSTimer() override;

    void schedule();
    // Runs the block now; a one-shot timer is invalidated by it, a repeating
    // one keeps its schedule.
    void fire();
    // Stops the timer for good; safe from inside its own block.
    void invalidate();

    bool isValid() const { return valid_; }
    bool repeats() const { return repeats_; }
    double timeInterval() const { return interval_; }
    // Changes the period of a repeating timer (zero or less becomes 0.1 ms);
    // a scheduled one next fires the new period after now, so a change made
    // inside the block counts from that firing.
    void setTimeInterval(double interval);
    // The time the timer fires next (run-loop clock), or 0 when not scheduled.
    double fireDate() const { return fireDate_; }
    // Moves the next firing; a date in the past fires at the next run.
    void setFireDate(double date);

private:
    void arm(double date);
    void fired();
    void runBlock();

    double interval_;
    bool repeats_;
    Block block_;
    bool valid_ = true;
    bool scheduled_ = false;
    bool firing_ = false;
    double fireDate_ = 0;
    RunLoop::TaskId task_ = 0;
};
