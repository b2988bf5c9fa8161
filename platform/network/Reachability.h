#pragma once
// The device's network reachability. There is no radio here: the status is
// what the simulator or a test sets, reachable through Wi-Fi until then. A
// change posts kReachabilityChangedNotification (object: the monitor,
// userInfo {"status": 0/1/2}) on the main thread.
#include <atomic>
#include <string>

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

    // The reachability of one host ("host" or "host:port", port 80 by
    // default; "[v6]:port" for IPv6): not reachable while the device is off
    // the network; otherwise the device's status when a TCP connection to the
    // host opens within the timeout, and not reachable when it does not (or
    // the text names no host). Blocks the calling thread for at most the
    // timeout plus the name look-up.
    NetworkStatus reachabilityOfHost(const std::string& hostAndPort, double timeoutSeconds = 2.0) const;

    // Simulator and tests: a different status is stored and announced.
    void setStatus(NetworkStatus status);
    // Back to reachable through Wi-Fi, without a notification (test resets).
    void resetForTesting() { status_.store(NetworkStatus::ReachableViaWiFi); }

private:
    std::atomic<NetworkStatus> status_{NetworkStatus::ReachableViaWiFi};
};
