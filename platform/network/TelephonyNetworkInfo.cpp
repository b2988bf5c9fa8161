/*
 * Holds the current carrier and radio technology behind one mutex. Getters return copies and
 * setters replace whole values, so a reader does not see a half-written one.
 */
#include "network/TelephonyNetworkInfo.h"

TelephonyNetworkInfo& TelephonyNetworkInfo::shared() {
    static TelephonyNetworkInfo info;
    return info;
}

TelephonyNetworkInfo::TelephonyNetworkInfo() { resetForTesting(); }

CellularCarrier TelephonyNetworkInfo::subscriberCellularProvider() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return carrier_;
}

void TelephonyNetworkInfo::setSubscriberCellularProvider(CellularCarrier carrier) {
    std::lock_guard<std::mutex> lock(mutex_);
    carrier_ = std::move(carrier);
}

std::string TelephonyNetworkInfo::currentRadioAccessTechnology() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return radio_;
}

void TelephonyNetworkInfo::setCurrentRadioAccessTechnology(std::string technology) {
    std::lock_guard<std::mutex> lock(mutex_);
    radio_ = std::move(technology);
}

void TelephonyNetworkInfo::resetForTesting() {
    std::lock_guard<std::mutex> lock(mutex_);
    // As text the network code keeps its leading zero; as a number "07" would become 7.
    carrier_ = CellularCarrier{"星联移动", "460", "07"};
    radio_ = kRadioLTE;
}
