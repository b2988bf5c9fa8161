#include "Common/Tools/KWDelayedBlock.h"

#include <map>
#include <mutex>
#include <set>

#include "core/RunLoop.h"

namespace {

std::mutex gKWDelayedBlockMutex;
// The scheduled blocks by receiver, so that they can be cancelled together.
std::map<const NSObject*, std::set<RunLoop::TaskId>>& kwDelayedBlocksByReceiver() {
    static std::map<const NSObject*, std::set<RunLoop::TaskId>> blocks;
    return blocks;
}

void kwDelayedBlockForget(const NSObject* receiver, RunLoop::TaskId id) {
    std::lock_guard lock(gKWDelayedBlockMutex);
    auto& blocks = kwDelayedBlocksByReceiver();
    const auto it = blocks.find(receiver);
    if (it == blocks.end()) return;
    it->second.erase(id);
    if (it->second.empty()) blocks.erase(it);
}

}  // namespace

void KWDelayedBlock::performBlock(const Ref<NSObject>& receiver, std::function<void()> block, double delay) {
    if (!receiver || !block) return;
    auto id = std::make_shared<RunLoop::TaskId>(0);
    // Registered before it can fire: a zero delay still runs on a later turn.
    std::lock_guard lock(gKWDelayedBlockMutex);
    *id = RunLoop::main().postAfter(delay, [receiver, block = std::move(block), id] {
        kwDelayedBlockForget(receiver.get(), *id);
        fireBlockAfterDelay(block);
    });
    kwDelayedBlocksByReceiver()[receiver.get()].insert(*id);
}

void KWDelayedBlock::fireBlockAfterDelay(const std::function<void()>& block) {
    if (block) block();
}

void KWDelayedBlock::cancelPreviousPerformRequests(const NSObject& receiver) {
    std::set<RunLoop::TaskId> ids;
    {
        std::lock_guard lock(gKWDelayedBlockMutex);
        auto& blocks = kwDelayedBlocksByReceiver();
        const auto it = blocks.find(&receiver);
        if (it == blocks.end()) return;
        ids = std::move(it->second);
        blocks.erase(it);
    }
    // Cancelled outside the lock: a dropped block lets go of its receiver.
    for (const auto id : ids) RunLoop::main().cancel(id);
}
