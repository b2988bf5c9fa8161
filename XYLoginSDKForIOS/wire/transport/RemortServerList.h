#pragma once
// Chooses the login server: one try list per link (cellular, Wi-Fi) and
// transport (binary socket, HTTP), a pair of lists per Wi-Fi access point
// (file "xyWifiList"), and a fixed server that overrides them all. Hands
// out the host of a first attempt and of each re-send, switches between the
// binary and HTTP transports, and records the servers that replies name.
// Used from one queue at a time.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "transport/TryServerSet.h"

class RemortServerList {
public:
    static constexpr std::int32_t kHostTypeUnknown = 0;
    static constexpr std::int32_t kHostTypeCellular = 1;
    static constexpr std::int32_t kHostTypeWifi = 2;
    static constexpr std::int32_t kHostTypeFixed = 20;
    static constexpr std::size_t kMaxWifiEntries = 5;

    RemortServerList();
    ~RemortServerList();

    bool getRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout);
    bool getNextRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout);
    bool switchNetworkType();
    bool resetTryOrder();
    bool setNextIP(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                   const std::optional<std::string>& nextHost, std::uint16_t nextPort, bool httpMode);
    bool setNowIp(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                  const std::optional<std::string>& nextHost, std::uint16_t nextPort);
    TryServerSet* getWifiTryServerSet(const std::optional<std::string>& bssid, std::int32_t networkType);
    bool updateWifiTryServerSet(const std::optional<std::string>& bssid, std::int32_t networkType,
                                const TryServerSet* list);
    void initWifiIp(const std::string& fileName);
    // The fixed server; false for no host or one over 31 bytes.
    bool setHostType(std::int32_t hostType, const std::optional<std::string>& host, std::uint16_t port);
    void setHostTimeout(std::uint16_t seconds) { wHostTimeOut_ = seconds; }
    std::uint16_t hostTimeout() const { return wHostTimeOut_; }
    void switchWifi(const std::optional<std::string>& bssid) { testBSSID_ = bssid; }
    std::int32_t wHostType() const { return wHostType_; }
    void setWHostType(std::int32_t type) { wHostType_ = type; }
    std::int32_t wNetworkType() const { return wNetworkType_; }

    TryServerSet& list(std::int32_t hostType, std::int32_t networkType);
    const std::string& defaultHost() const { return defaultHost_; }
    std::uint16_t defaultPort() const { return defaultPort_; }
    std::string wifiListPath() const { return serverSetForWifiPath_; }

private:
    std::optional<std::string> currentBssid(const std::optional<std::string>& bssid) const;
    bool writeWifiList();

    std::int32_t wNetworkType_ = TryServerSet::Binary;
    std::uint16_t wHostTimeOut_ = 0;
    std::int32_t wHostType_ = kHostTypeUnknown;
    std::string defaultHost_;
    std::uint16_t defaultPort_ = 443;
    TryServerSet stServerSetFor3G_, stServerSetForWifi_, stServerSetFor3GHttp_, stServerSetForWifiHttp_;
    std::unique_ptr<Value> serverSetForWifiList_;
    std::string serverSetForWifiPath_;
    std::optional<std::string> testBSSID_;
    std::string nowBSSID_;
    std::optional<TryServerSet> nowServerListBin_, nowServerListHttp_;
};
