/*
 * Keeps one process-wide record of the joined network behind a mutex; readers get a copy, which a
 * later change from another thread does not touch.
 */
#include "network/CaptiveNetworkInfo.h"

CaptiveNetworkInfo& CaptiveNetworkInfo::shared() {
    static CaptiveNetworkInfo info;
    return info;
}

std::optional<CaptiveNetworkDetails> CaptiveNetworkInfo::currentNetwork() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return network_;
}

void CaptiveNetworkInfo::setCurrentNetwork(std::optional<CaptiveNetworkDetails> network) {
    std::lock_guard<std::mutex> lock(mutex_);
    network_ = std::move(network);
}

void CaptiveNetworkInfo::resetForTesting() { setCurrentNetwork(std::nullopt); }
