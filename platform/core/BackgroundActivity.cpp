/*
 * Keeps one process-wide atomic count, shared by all threads; each blockQueued needs exactly one
 * later blockFinished, or the count never returns to 0.
 */
#include "core/BackgroundActivity.h"

#include <atomic>

namespace {
std::atomic<std::size_t>& backgroundActivityCount() {
    static std::atomic<std::size_t> count{0};
    return count;
}
}  // namespace

void BackgroundActivity::blockQueued() { backgroundActivityCount().fetch_add(1); }

void BackgroundActivity::blockFinished() { backgroundActivityCount().fetch_sub(1); }

std::size_t BackgroundActivity::blocksInProcess() { return backgroundActivityCount().load(); }
