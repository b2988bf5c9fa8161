/*
 * Keeps one process-wide set of limits behind a mutex and hands it out by value, so a copy already
 * taken stays as it was when setCurrent() replaces the set.
 */
#include "support/servers/ServerLimits.h"

#include <mutex>

namespace testsupport {
namespace {
std::mutex& serverLimitsMutex() {
    static std::mutex mutex;
    return mutex;
}

ServerLimits& serverLimitsCurrent() {
    static ServerLimits limits;
    return limits;
}
}  // namespace

ServerLimits ServerLimits::current() {
    std::lock_guard<std::mutex> lock(serverLimitsMutex());
    return serverLimitsCurrent();
}

void ServerLimits::setCurrent(const ServerLimits& limits) {
    std::lock_guard<std::mutex> lock(serverLimitsMutex());
    serverLimitsCurrent() = limits;
}

}  // namespace testsupport
