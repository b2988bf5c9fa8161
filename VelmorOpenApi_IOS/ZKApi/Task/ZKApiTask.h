#pragma once
// The common base of the share library's network tasks. A task is posted to
// the main thread and runs only when no other task is running: one
// process-wide slot holds the running task, taken and freed by
// compare-and-swap, and freed when the task ends (its last holder lets go).
// A task that finds the slot taken does not run; it hears `dropped` instead.
#include "core/NSObject.h"

class ZKApiTask : public NSObject {
public:
    ~ZKApiTask() override;

    // Queues internalMain on the main run loop and returns at once.
    void postOnMainThread();
    // Runs main when the slot is free, else dropped.
    void internalMain();
    virtual void main() = 0;
    virtual void cancel() {}

    // A task holds the slot, or one is queued and may take it first.
    static bool isBusy();

protected:
    // The slot was taken when this task was to run; main never runs.
    virtual void dropped() {}
};
