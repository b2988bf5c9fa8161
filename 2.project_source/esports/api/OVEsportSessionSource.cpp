/*
 * Holds one process-wide weak reference under a mutex, so install and current may run on different
 * threads. The result of current is null once the session is gone, and otherwise keeps it alive
 * while held.
 */
#include "esports/api/OVEsportSessionSource.h"

#include <mutex>

namespace {
std::mutex& esportSessionSourceMutex() {
    static std::mutex mutex;
    return mutex;
}
std::weak_ptr<OVEsportSessionSource>& esportSessionSourceSlot() {
    static std::weak_ptr<OVEsportSessionSource> slot;
    return slot;
}
}  // namespace

void OVEsportSessionSource::install(std::weak_ptr<OVEsportSessionSource> source) {
    std::lock_guard lock(esportSessionSourceMutex());
    esportSessionSourceSlot() = std::move(source);
}

std::shared_ptr<OVEsportSessionSource> OVEsportSessionSource::current() {
    std::lock_guard lock(esportSessionSourceMutex());
    return esportSessionSourceSlot().lock();
}
