#include "ZKApi/Task/ZKApiTask.h"

#include <atomic>
#include <memory>

#include "core/RunLoop.h"

namespace {

std::atomic<const ZKApiTask*> gZKApiTaskRunning{nullptr};
std::atomic<int> gZKApiTaskQueued{0};

// Counts a queued call until it runs or is dropped unrun with the run loop's work.
struct ZKApiTaskTicket {
    bool counted = true;
    ZKApiTaskTicket() { ++gZKApiTaskQueued; }
    ~ZKApiTaskTicket() { take(); }
    void take() {
        if (counted) --gZKApiTaskQueued;
        counted = false;
    }
};

}  // namespace

ZKApiTask::~ZKApiTask() {
    // Only this task's own hold is given up; another task's stays.
    const ZKApiTask* self = this;
    gZKApiTaskRunning.compare_exchange_strong(self, nullptr);
}

void ZKApiTask::postOnMainThread() {
    // The queued call holds the task until it has run.
    RunLoop::main().post([task = selfRef<ZKApiTask>(), ticket = std::make_shared<ZKApiTaskTicket>()] {
        ticket->take();
        task->internalMain();
    });
}

void ZKApiTask::internalMain() {
    const ZKApiTask* empty = nullptr;
    if (gZKApiTaskRunning.compare_exchange_strong(empty, this)) {
        main();
    } else {
        dropped();
    }
}

bool ZKApiTask::isBusy() { return gZKApiTaskRunning.load() != nullptr || gZKApiTaskQueued.load() > 0; }
