#pragma once
// One ordered list of five login-server endpoints for one transport (binary
// socket or HTTP) and link: slots 0, 2 and 4 hold addresses ("IP1", "IP2",
// "DEFAULT_IP"), slots 1 and 3 the transport's two login domain names. The
// list is filled from its property-list file or from the built-in tables
// (deployment settings, "host" or "host:port"), hands out its slots in turn, and moves the hosts a
// successful exchange names to its front.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct XloginHostEntry {
    std::string acHostName;  // at most 31 characters; empty: unused
    std::uint16_t wPort = 0;  // 0: unused
    std::uint16_t wTimeout = 10;
    bool used() const { return !acHostName.empty() && wPort != 0; }
};

using XloginServerDict = std::map<std::string, std::string>;

class TryServerSet {
public:
    static constexpr std::size_t kSlotCount = 5;
    static constexpr std::size_t kMaxHostChars = 31;
    enum NetworkType : std::int32_t { Binary = 0, Http = 1 };
    enum HostType : std::int32_t { Cellular = 1, Wifi = 2 };

    // From the file of that name in the library's data folder, else from the
    // built-in table chosen by host type and carrier.
    static TryServerSet initIPListWithFileName(const std::string& fileName, std::int32_t networkType,
                                               std::int32_t hostType, const std::string& carrier);
    // From an access point's stored dictionary, else the general table.
    static TryServerSet initIPListWithWifi(const std::optional<XloginServerDict>& dict, std::int32_t networkType);

    // The first used slot from the index on; the index moves past it. False
    // (index left at 5) when none is left.
    bool getRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout);
    // The same, but the index stays where it was when none is left.
    bool getNextRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout);
    // Records the hosts of a successful exchange and writes the file.
    bool setNowIp(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                  const std::optional<std::string>& nextHost, std::uint16_t nextPort);
    // The same without writing.
    bool updateDictIP(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                      const std::optional<std::string>& nextHost, std::uint16_t nextPort);
    bool resetTryOrder();
    void printServerSet() const;
    void setHostList(const std::optional<std::string>& host, std::uint16_t port, std::size_t index);
    void setHostListWithString(const std::optional<std::string>& host, const std::optional<std::string>& port,
                               std::size_t index);

    const XloginServerDict& ServerSetDict() const { return serverSetDict_; }
    XloginServerDict& mutableServerSetDict() { return serverSetDict_; }
    const XloginHostEntry& slot(std::size_t index) const { return astHostList_[index]; }
    std::uint16_t wNextHostIndex() const { return wNextHostIndex_; }
    const std::string& filePath() const { return filePath_; }
    std::int32_t configNetworkType() const { return configNetworkType_; }

    // The built-in tables: comma-separated deployment settings.
    static std::vector<std::string> defaultHosts(std::int32_t networkType, std::int32_t hostType,
                                                 const std::string& carrier);
    static std::vector<std::string> defaultDomains(std::int32_t networkType);
    static std::uint16_t defaultPort(std::int32_t networkType) { return networkType == Http ? 80 : 443; }
    // "host" or "host:port" of a built-in table; the fallback port without one.
    static std::pair<std::string, std::uint16_t> splitHostPort(const std::string& entry, std::uint16_t fallback);

private:
    void fillFromDict();
    void fillCyclicRun(const std::vector<std::string>& table);
    void fillDomains();
    bool nextUsedSlot(std::string& host, std::uint16_t& port, std::uint16_t& timeout);

    std::uint16_t wNextHostIndex_ = 0;
    std::array<XloginHostEntry, kSlotCount> astHostList_{};
    XloginServerDict serverSetDict_;
    std::string filePath_;
    std::int32_t configNetworkType_ = Binary;
    std::string sConfigFileName_;
};
