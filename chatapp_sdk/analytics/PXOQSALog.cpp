/*
 * Passes debug lines to the log and then to an optional observer, as long as debugEnable is on.
 */
#include "analytics/PXOQSALog.h"

#include <mutex>

#include "analytics/PXOQSAConfig.h"
#include "core/Log.h"

namespace {
std::mutex& qsaLogObserverMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(const std::string&)>& qsaLogObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}
}  // namespace

void PXOQSALog::debug(const std::string& message) {
    if (!PXOQSAConfig::getInstance().debugEnable()) return;
    const std::string line = "[QSA] " + message;
    Log::info("QSA", line);
    // The observer runs while this non-recursive mutex is held, so it must not itself log here or
    // replace the observer.
    std::lock_guard<std::mutex> lock(qsaLogObserverMutex());
    if (qsaLogObserver()) qsaLogObserver()(line);
}

void PXOQSALog::setObserverForTesting(std::function<void(const std::string&)> observer) {
    std::lock_guard<std::mutex> lock(qsaLogObserverMutex());
    qsaLogObserver() = std::move(observer);
}
