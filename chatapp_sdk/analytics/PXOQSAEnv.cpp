/*
 * Guards the lists of instant and ignored event ids, which the configuration holder replaces when
 * remote settings arrive. One mutex covers both; getters return copies, so a caller's list doesn't
 * follow later changes.
 */
#include "analytics/PXOQSAEnv.h"

#include <algorithm>

std::vector<std::string> PXOQSAEnv::instantEventList() const {
    std::lock_guard<std::mutex> lock(listMutex_);
    return instantEventList_;
}

void PXOQSAEnv::setInstantEventList(std::vector<std::string> list) {
    std::lock_guard<std::mutex> lock(listMutex_);
    instantEventList_ = std::move(list);
}

std::vector<std::string> PXOQSAEnv::ignoreEventList() const {
    std::lock_guard<std::mutex> lock(listMutex_);
    return ignoreEventList_;
}

void PXOQSAEnv::setIgnoreEventList(std::vector<std::string> list) {
    std::lock_guard<std::mutex> lock(listMutex_);
    ignoreEventList_ = std::move(list);
}

// Searches in place under the lock, which spares a copy of the list. The id must match an entry
// exactly, including case and spaces.
bool PXOQSAEnv::isInstantEvent(const std::string& eventId) const {
    std::lock_guard<std::mutex> lock(listMutex_);
    return std::find(instantEventList_.begin(), instantEventList_.end(), eventId) != instantEventList_.end();
}

bool PXOQSAEnv::isIgnoredEvent(const std::string& eventId) const {
    std::lock_guard<std::mutex> lock(listMutex_);
    return std::find(ignoreEventList_.begin(), ignoreEventList_.end(), eventId) != ignoreEventList_.end();
}
