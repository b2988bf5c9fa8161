#pragma once
// The cellular provider and the radio access technology. There is no radio
// here: the values are what the simulator or a test sets (an invented
// provider on LTE until then).
#include <mutex>
#include <string>

struct CellularCarrier {
    std::string carrierName;
    std::string mobileCountryCode;
    std::string mobileNetworkCode;
};

class TelephonyNetworkInfo {
public:
    // The platform's radio access technology names.
    static constexpr const char* kRadioGPRS = "CTRadioAccessTechnologyGPRS";
    static constexpr const char* kRadioEdge = "CTRadioAccessTechnologyEdge";
    static constexpr const char* kRadioWCDMA = "CTRadioAccessTechnologyWCDMA";
    static constexpr const char* kRadioHSDPA = "CTRadioAccessTechnologyHSDPA";
    static constexpr const char* kRadioHSUPA = "CTRadioAccessTechnologyHSUPA";
    static constexpr const char* kRadioCDMA1x = "CTRadioAccessTechnologyCDMA1x";
    static constexpr const char* kRadioCDMAEVDORev0 = "CTRadioAccessTechnologyCDMAEVDORev0";
    static constexpr const char* kRadioCDMAEVDORevA = "CTRadioAccessTechnologyCDMAEVDORevA";
    static constexpr const char* kRadioCDMAEVDORevB = "CTRadioAccessTechnologyCDMAEVDORevB";
    static constexpr const char* kRadioEHRPD = "CTRadioAccessTechnologyeHRPD";
    static constexpr const char* kRadioLTE = "CTRadioAccessTechnologyLTE";

    static TelephonyNetworkInfo& shared();

    CellularCarrier subscriberCellularProvider() const;
    void setSubscriberCellularProvider(CellularCarrier carrier);
    // Empty when there is no cellular connection.
    std::string currentRadioAccessTechnology() const;
    void setCurrentRadioAccessTechnology(std::string technology);

    // Back to the defaults (tests).
    void resetForTesting();

private:
    TelephonyNetworkInfo();
    mutable std::mutex mutex_;
    CellularCarrier carrier_;
    std::string radio_;
};
