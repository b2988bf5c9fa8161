#pragma once
// The device's network reachability. There is no radio here: the status is
// what the simulator or a test sets, reachable through Wi-Fi until then. A
// change posts kReachabilityChangedNotification (object: the monitor,
// userInfo {"status": 0/1/2}) on the main thread.
#include <atomic>

#include "core/NSObject.h"

enum class NetworkStatus : int {
    NotReachable = 0,
    ReachableViaWiFi = 1,
    ReachableViaWWAN = 2,
};

inline constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

class Reachability : public NSObject {
public:
    static Ref<Reachability> shared();

    NetworkStatus currentReachabilityStatus() const { return status_.load(); }
    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::NotReachable; }
    bool isReachableViaWiFi() const { return currentReachabilityStatus() == NetworkStatus::ReachableViaWiFi; }
    bool isReachableViaWWAN() const { return currentReachabilityStatus() == NetworkStatus::ReachableViaWWAN; }

    // Simulator and tests: a different status is stored and announced.
    void setStatus(NetworkStatus status);
    // Back to reachable through Wi-Fi, without a notification (test resets).
    void resetForTesting() { status_.store(NetworkStatus::ReachableViaWiFi); }

private:
    std::atomic<NetworkStatus> status_{NetworkStatus::ReachableViaWiFi};
};
