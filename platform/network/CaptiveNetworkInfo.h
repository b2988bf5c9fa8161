#pragma once
// The Wi-Fi network the device is joined to, as the captive-network service
// tells it: its name and its access point's hardware address. Settable by
// the simulator and tests; none until then.
#include <mutex>
#include <optional>
#include <string>

struct CaptiveNetworkDetails {
    std::string ssid;
    std::string bssid;
};

class CaptiveNetworkInfo {
public:
    static CaptiveNetworkInfo& shared();

    // The supported interfaces ("en0" while joined to a network).
    std::optional<CaptiveNetworkDetails> currentNetwork() const;
    void setCurrentNetwork(std::optional<CaptiveNetworkDetails> network);

    void resetForTesting();

private:
    CaptiveNetworkInfo() = default;
    mutable std::mutex mutex_;
    std::optional<CaptiveNetworkDetails> network_;
};
