/*
 * Builds a rotation of login endpoints and keeps it current. A factory fills the even slots from a
 * stored dictionary or, without one, from a built-in table at a random start, and the odd slots
 * from the domain settings. The getters walk the slots by one shared index and skip unused ones.
 * setNowIp puts the hosts of a working exchange at the front, rewinds the index and saves. Slots
 * and dictionary are changed together there, because the file is written from the dictionary
 * alone.
 */
#include "transport/TryServerSet.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/Value.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"
#include "util/XloginLog.h"

namespace {
// The appended comma flushes the last entry. Empty entries vanish and spaces are dropped wherever
// they stand: "a, b:81,,c" gives "a", "b:81" and "c".
std::vector<std::string> xloginSplitHosts(const std::string& text) {
    std::vector<std::string> hosts;
    std::string current;
    for (char c : text + ",") {
        if (c == ',') {
            if (!current.empty()) hosts.push_back(current);
            current.clear();
        } else if (c != ' ') {
            current.push_back(c);
        }
    }
    return hosts;
}

const char* xloginNetworkName(std::int32_t type) { return type == TryServerSet::Http ? "HTTP" : "BIN"; }
}  // namespace

// On Wi-Fi the carrier is ignored. On other links the two carriers named here add a suffix to the
// key, for example xyloginBinHostsMobile; other carriers, an empty one included, use the general
// key.
std::vector<std::string> TryServerSet::defaultHosts(std::int32_t networkType, std::int32_t hostType,
                                                    const std::string& carrier) {
    std::string key = networkType == Http ? "xyloginHttpHosts" : "xyloginBinHosts";
    if (hostType != Wifi) {
        if (carrier == "中国移动") key += "Mobile";
        else if (carrier == "中国联通") key += "Unicom";
    }
    return xloginSplitHosts(DeploymentSettings::shared().string(key));
}

std::vector<std::string> TryServerSet::defaultDomains(std::int32_t networkType) {
    return xloginSplitHosts(
        DeploymentSettings::shared().string(networkType == Http ? "xyloginHttpDomains" : "xyloginBinDomains"));
}

// An existing file decides alone: the built-in table is used when the file is absent, not when a
// key is. A missing key leaves its address slot unused.
TryServerSet TryServerSet::initIPListWithFileName(const std::string& fileName, std::int32_t networkType,
                                                  std::int32_t hostType, const std::string& carrier) {
    TryServerSet set;
    set.configNetworkType_ = networkType;
    set.sConfigFileName_ = fileName;
    set.filePath_ = XyloginPlatformInfo::dataSafeFilePathWithName(fileName);
    std::error_code ec;
    if (std::filesystem::exists(set.filePath_, ec)) {
        auto stored = PropertyList::read(set.filePath_);
        if (stored && stored->is_object()) {
            // Values that are not strings are skipped, so a port stored as a number counts as
            // missing.
            for (auto it = stored->begin(); it != stored->end(); ++it)
                if (it.value().is_string()) set.serverSetDict_[it.key()] = it.value().get<std::string>();
        }
        set.fillFromDict();
        XLOGIN_LOG(Info, "Has TryServerSet file: %s", fileName.c_str());
    } else {
        XLOGIN_LOG(Info, "Can not find TryServerSet file");
        set.fillCyclicRun(defaultHosts(networkType, hostType, carrier));
    }
    set.fillDomains();
    return set;
}

// The caller supplies the dictionary; the file is not read here, its path is kept for setNowIp. A
// dictionary that is present but empty counts as given and leaves the address slots unused.
TryServerSet TryServerSet::initIPListWithWifi(const std::optional<XloginServerDict>& dict, std::int32_t networkType) {
    TryServerSet set;
    set.configNetworkType_ = networkType;
    set.sConfigFileName_ = "xyWifiList";
    set.filePath_ = XyloginPlatformInfo::dataSafeFilePathWithName(set.sConfigFileName_);
    if (dict) {
        set.serverSetDict_ = *dict;
        set.fillFromDict();
        XLOGIN_LOG(Info, "Has wifiIp");
    } else {
        XLOGIN_LOG(Info, "Can not find wifiIp");
        set.fillCyclicRun(defaultHosts(networkType, Wifi, ""));
    }
    set.fillDomains();
    return set;
}

void TryServerSet::fillFromDict() {
    auto text = [this](const char* key) -> std::optional<std::string> {
        auto it = serverSetDict_.find(key);
        return it == serverSetDict_.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // The gaps at slots 1 and 3 belong to fillDomains, which takes them from the settings and not
    // from the dictionary.
    setHostListWithString(text("IP1"), text("PORT1"), 0);
    setHostListWithString(text("IP2"), text("PORT2"), 2);
    setHostListWithString(text("DEFAULT_IP"), text("DEFAULT_PORT"), 4);
}

// Takes three successive entries from a random start, wrapping at the table's end. With two
// entries and start 5, slots 0, 2 and 4 get entries 1, 0 and 1. The early return for an empty
// table also keeps the modulo from dividing by zero.
void TryServerSet::fillCyclicRun(const std::vector<std::string>& table) {
    if (table.empty()) return;
    std::size_t start = static_cast<std::size_t>(std::rand());
    for (std::size_t i = 0; i < 3; ++i) {
        auto [host, port] = splitHostPort(table[(start + i) % table.size()], defaultPort(configNetworkType_));
        setHostList(host, port, i * 2);
    }
}

// Splits at the last colon: "h:8080" gives port 8080. A port that does not parse or is 0 gives way
// to the fallback, so the host stays usable.
std::pair<std::string, std::uint16_t> TryServerSet::splitHostPort(const std::string& entry, std::uint16_t fallback) {
    auto colon = entry.rfind(':');
    if (colon == std::string::npos) return {entry, fallback};
    const auto port = str::wholeNumber<std::uint16_t>(std::string_view(entry).substr(colon + 1));
    if (!port || *port == 0) return {entry.substr(0, colon), fallback};
    return {entry.substr(0, colon), *port};
}

void TryServerSet::fillDomains() {
    auto domains = defaultDomains(configNetworkType_);
    if (domains.empty()) return;
    // slot / 2 is 0 for slot 1 and 1 for slot 3, so they take neighbouring domains: with two
    // domains and first = 1, slot 1 gets the second and slot 3 the first. A single domain fills
    // both.
    std::size_t first = static_cast<std::size_t>(std::rand()) % 2;
    for (std::size_t slot : {std::size_t(1), std::size_t(3)}) {
        auto [host, port] = splitHostPort(domains[(first + slot / 2) % domains.size()], defaultPort(configNetworkType_));
        setHostList(host, port, slot);
    }
}

// An index past the last slot is ignored. An absent or empty host, or port 0, makes the slot
// unused, which is how callers clear one.
void TryServerSet::setHostList(const std::optional<std::string>& host, std::uint16_t port, std::size_t index) {
    if (index >= kSlotCount) return;
    auto& entry = astHostList_[index];
    entry.acHostName = host ? host->substr(0, kMaxHostChars) : std::string();
    entry.wPort = port;
    entry.wTimeout = 10;
}

void TryServerSet::setHostListWithString(const std::optional<std::string>& host,
                                         const std::optional<std::string>& port, std::size_t index) {
    if (!host || !port) {
        setHostList(std::string(), 0, index);
        return;
    }
    // A port text that does not parse becomes 0, which marks the slot unused although its host
    // name is kept.
    setHostList(*host, str::wholeNumber<std::uint16_t>(*port).value_or(0), index);
}

// Leaves the outputs untouched on false. A failure leaves the index at 5, which the next call
// turns back into 0; a success on slot 4 wraps it to 0 at once. With only slots 0 and 2 filled and
// the index at 3, the call fails.
bool TryServerSet::nextUsedSlot(std::string& host, std::uint16_t& port, std::uint16_t& timeout) {
    if (wNextHostIndex_ > 4) wNextHostIndex_ = 0;
    while (!astHostList_[wNextHostIndex_].used()) {
        XLOGIN_LOG(Trace, "ProtocolType=%s HostIndex=%u->%u", xloginNetworkName(configNetworkType_), wNextHostIndex_,
                   wNextHostIndex_ + 1);
        if (++wNextHostIndex_ > 4) return false;
    }
    const auto& entry = astHostList_[wNextHostIndex_];
    host = entry.acHostName;
    port = entry.wPort;
    timeout = entry.wTimeout;
    XLOGIN_LOG(Info, "tag:network ProtocolType=%s GetHost[index %u]%s:%u", xloginNetworkName(configNetworkType_),
               wNextHostIndex_, host.c_str(), port);
    wNextHostIndex_ = static_cast<std::uint16_t>((wNextHostIndex_ + 1) % kSlotCount);
    return true;
}

bool TryServerSet::getRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout) {
    // The turn is shared by every request and transfer: when another one took
    // the last filled slot, a first attempt starts again at slot 0 instead of
    // failing with servers at hand.
    if (nextUsedSlot(host, port, timeout)) return true;
    // The failed pass left the index at 5, so this one looks at all five slots; false here means
    // that none is used.
    return nextUsedSlot(host, port, timeout);
}

// Putting the index back makes the end of the list final: repeated calls go on failing instead of
// starting again at slot 0. That end shows only while slot 4 is unused, because a hit on slot 4
// wraps the index.
bool TryServerSet::getNextRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout) {
    std::uint16_t saved = wNextHostIndex_;
    if (nextUsedSlot(host, port, timeout)) return true;
    wNextHostIndex_ = saved;
    XLOGIN_LOG(Info, "reset wNextHostIndex=%u", wNextHostIndex_);
    return false;
}

// The next host takes slot 0 and the current one slot 2; without a next host the current one takes
// slot 0. From A, B, C in slots 0, 2, 4, now = D and next = E give E, D, B. A current host that is
// null, empty or has port 0 changes nothing.
bool TryServerSet::updateDictIP(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                                const std::optional<std::string>& nextHost, std::uint16_t nextPort) {
    if (!nowHost || nowHost->empty() || nowPort == 0) return false;
    // Has to run before slot 2 is overwritten below, or the old second address would be lost.
    if (astHostList_[2].used()) {
        astHostList_[4] = astHostList_[2];
    }
    serverSetDict_["DEFAULT_IP"] = astHostList_[4].acHostName;
    serverSetDict_["DEFAULT_PORT"] = std::to_string(astHostList_[4].wPort);
    std::string firstHost = *nowHost;
    std::uint16_t firstPort = nowPort;
    if (nextHost && !nextHost->empty() && nextPort != 0) {
        serverSetDict_["IP2"] = *nowHost;
        serverSetDict_["PORT2"] = std::to_string(nowPort);
        setHostList(*nowHost, nowPort, 2);
        firstHost = *nextHost;
        firstPort = nextPort;
    }
    serverSetDict_["IP1"] = firstHost;
    serverSetDict_["PORT1"] = std::to_string(firstPort);
    setHostList(firstHost, firstPort, 0);
    // Names are compared without ports. From A, B, C with now = B alone, slots 0 and 4 become B
    // while slot 2 still holds B, so slot 2 is cleared. Its dictionary keys go too, or the
    // duplicate would return at the next load.
    if (astHostList_[0].acHostName == astHostList_[2].acHostName) {
        setHostList(std::string(), 0, 2);
        serverSetDict_.erase("IP2");
        serverSetDict_.erase("PORT2");
    }
    serverSetDict_["TIME"] = std::to_string(static_cast<long>(std::time(nullptr)));
    wNextHostIndex_ = 0;
    return true;
}

// True means the lists in memory were updated; a failed write shows only in the log.
bool TryServerSet::setNowIp(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                            const std::optional<std::string>& nextHost, std::uint16_t nextPort) {
    if (!updateDictIP(nowHost, nowPort, nextHost, nextPort)) return false;
    Value dict = Value::object();
    for (const auto& [key, value] : serverSetDict_) dict[key] = value;
    bool written = PropertyList::write(filePath_, dict);
    XLOGIN_LOG(Info, "rst=%d after set ServerSetDict", written ? 1 : 0);
    return true;
}

bool TryServerSet::resetTryOrder() {
    wNextHostIndex_ = 0;
    return true;
}

void TryServerSet::printServerSet() const {
    XLOGIN_LOG(Info, "tag:network NETWORK_TYPE_%s", xloginNetworkName(configNetworkType_));
    XLOGIN_LOG(Trace, "%s", sConfigFileName_.c_str());
    for (std::size_t i = 0; i < kSlotCount; ++i)
        XLOGIN_LOG(Info, "tag:network Hostlist[index %zu]%s:%u ot=%u", i, astHostList_[i].acHostName.c_str(),
                   astHostList_[i].wPort, astHostList_[i].wTimeout);
}
