/*
 * Picks the server for each login attempt from the current link, the chosen transport and an
 * optional fixed host. The constructor loads the try lists and the saved access points;
 * getRemortHost then starts an attempt and getNextRemortHost moves on after a failure. Both note
 * the link in wHostType_, and setNextIP later uses that note to decide which lists a server named
 * by a reply belongs to. Lists per access point are built on demand from serverSetForWifiList_ and
 * written back to its file when a reply changes them.
 */
#include "transport/RemortServerList.h"

#include <ctime>
#include <filesystem>

#include "core/Value.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/PropertyList.h"
#include "util/XloginLog.h"

namespace {
// Stands in for an unknown access point during lookup only. Nothing is saved under it:
// updateWifiTryServerSet refuses an empty BSSID, and setNextIP turns this name back into no BSSID.
constexpr const char* kXloginDefaultWifiBssid = "DEFAULT_WIFI_BSSID";

// These two names are the top-level keys of the saved list, so changing one would leave the
// entries already on disk unread.
const char* xloginWifiModeKey(std::int32_t networkType) { return networkType == TryServerSet::Http ? "HTTP" : "BIN"; }
}  // namespace

RemortServerList::RemortServerList() : serverSetForWifiList_(std::make_unique<Value>(Value::object())) {
    // defaultPort_ goes in with its initial 443 and is replaced only after the split.
    auto [fixedHost, fixedPort] =
        TryServerSet::splitHostPort(DeploymentSettings::shared().string("xyloginDefaultServer"), defaultPort_);
    // Cut to the same length that setHostType enforces by refusal.
    defaultHost_ = fixedHost.substr(0, TryServerSet::kMaxHostChars);
    defaultPort_ = fixedPort;
    std::string carrier = XyloginPlatformInfo::shared().crtCarrierName;
    XLOGIN_LOG(Info, "carrierName %s", carrier.c_str());
    stServerSetFor3G_ = TryServerSet::initIPListWithFileName("ServerSetFor3G", TryServerSet::Binary, kHostTypeCellular, carrier);
    stServerSetForWifi_ = TryServerSet::initIPListWithFileName("ServerSetForWifi", TryServerSet::Binary, kHostTypeWifi, carrier);
    stServerSetFor3GHttp_ = TryServerSet::initIPListWithFileName("ServerSetFor3GHttp", TryServerSet::Http, kHostTypeCellular, carrier);
    stServerSetForWifiHttp_ = TryServerSet::initIPListWithFileName("ServerSetForWifiHttp", TryServerSet::Http, kHostTypeWifi, carrier);
    initWifiIp("xyWifiList");
    XLOGIN_LOG(Info, "ServerSetFor3G *************");
    stServerSetFor3G_.printServerSet();
    XLOGIN_LOG(Info, "ServerSetFor3GHttp *************");
    stServerSetFor3GHttp_.printServerSet();
}

// Defined here because the header only forward-declares Value, and unique_ptr needs the full type
// to delete it.
RemortServerList::~RemortServerList() = default;

// Keeps the path for later writes, then loads the file. A file that is absent, unreadable or not
// an object at its root gives an empty list, so the other methods can rely on an object.
void RemortServerList::initWifiIp(const std::string& fileName) {
    serverSetForWifiPath_ = XyloginPlatformInfo::dataSafeFilePathWithName(fileName);
    // With an error code the check does not throw; a failed check counts as no file.
    std::error_code ec;
    if (std::filesystem::exists(serverSetForWifiPath_, ec)) {
        auto stored = PropertyList::read(serverSetForWifiPath_);
        if (stored && stored->is_object()) {
            *serverSetForWifiList_ = std::move(*stored);
            XLOGIN_LOG(Info, "Load wifi from File: %s", fileName.c_str());
            return;
        }
    }
    XLOGIN_LOG(Info, "init serverSetForWifiList.");
    *serverSetForWifiList_ = Value::object();
}

// Every host type other than cellular gets a Wi-Fi list, and every transport other than Http a
// binary one. There is no failure value, so callers must pass a meaningful pair.
TryServerSet& RemortServerList::list(std::int32_t hostType, std::int32_t networkType) {
    if (hostType == kHostTypeCellular) return networkType == TryServerSet::Http ? stServerSetFor3GHttp_ : stServerSetFor3G_;
    return networkType == TryServerSet::Http ? stServerSetForWifiHttp_ : stServerSetForWifi_;
}

// The override set by switchWifi wins over the argument, which wins over the platform's value. A
// present but empty text also wins and does not fall through; callers then treat it as unknown.
std::optional<std::string> RemortServerList::currentBssid(const std::optional<std::string>& bssid) const {
    if (testBSSID_) return testBSSID_;
    if (bssid) return bssid;
    return XyloginPlatformInfo::shared().wifiBssid;
}

// The result points into a member of this object: the caller must not delete it, and a later call
// may rebuild the list behind it.
TryServerSet* RemortServerList::getWifiTryServerSet(const std::optional<std::string>& bssid, std::int32_t networkType) {
    auto current = currentBssid(bssid);
    if (!current || current->empty()) {
        XLOGIN_LOG(Info, "GET WIFI BSSID failed, use DEFAULT.");
        current = kXloginDefaultWifiBssid;
    }
    auto& slot = networkType == TryServerSet::Http ? nowServerListHttp_ : nowServerListBin_;
    if (*current == nowBSSID_ && slot) return &*slot;
    std::optional<XloginServerDict> stored;
    const Value& byMode = (*serverSetForWifiList_)[xloginWifiModeKey(networkType)];
    if (byMode.is_object() && byMode.contains(*current) && byMode[*current].is_object()) {
        XloginServerDict dict;
        // Takes text fields only. The "TIME" stamp is stored as text too, so it travels along with
        // the servers.
        for (auto it = byMode[*current].begin(); it != byMode[*current].end(); ++it)
            if (it.value().is_string()) dict[it.key()] = it.value().get<std::string>();
        stored = std::move(dict);
    }
    // With no saved entry this passes nullopt, which stays distinct from an entry that exists but
    // is empty.
    slot = TryServerSet::initIPListWithWifi(stored, networkType);
    nowBSSID_ = *current;
    return &*slot;
}

// Saves a list under its transport and access point, trims the transport's entries to
// kMaxWifiEntries and writes the file. Without a known BSSID or a list it changes nothing and
// returns false.
bool RemortServerList::updateWifiTryServerSet(const std::optional<std::string>& bssid, std::int32_t networkType,
                                              const TryServerSet* list) {
    auto current = currentBssid(bssid);
    if (!current || current->empty()) {
        XLOGIN_LOG(Info, "update get wifi BSSID failed");
        return false;
    }
    if (!list) {
        XLOGIN_LOG(Info, "IP list nil, add failed");
        return false;
    }
    Value dict = Value::object();
    for (const auto& [key, value] : list->ServerSetDict()) dict[key] = value;
    // Set after the copy so that it replaces any older stamp in the list. It is in seconds and
    // decides which entry is dropped first.
    dict["TIME"] = std::to_string(static_cast<long>(std::time(nullptr)));
    Value& byMode = (*serverSetForWifiList_)[xloginWifiModeKey(networkType)];
    // The first save for a transport finds no object yet; a stored value of another type is
    // replaced as well.
    if (!byMode.is_object()) byMode = Value::object();
    byMode[*current] = dict;
    // With the limit of 5, a sixth access point triggers one round: among stamps 100, 250, 300,
    // 400, 500 and 600 the entry with 100 goes. The count is kept separately for HTTP and BIN.
    while (byMode.size() > kMaxWifiEntries) {
        auto oldest = byMode.end();
        long oldestTime = 0;
        for (auto it = byMode.begin(); it != byMode.end(); ++it) {
            long time = 0;
            // An entry whose stamp is absent or not a number keeps time 0 and so goes before the
            // dated ones.
            if (it.value().contains("TIME") && it.value()["TIME"].is_string())
                time = str::wholeNumber<long>(it.value()["TIME"].get_ref<const std::string&>()).value_or(0);
            // The first entry is always taken as candidate. The strict comparison then keeps the
            // earlier one when two stamps are equal.
            if (oldest == byMode.end() || time < oldestTime) {
                oldest = it;
                oldestTime = time;
            }
        }
        XLOGIN_LOG(Info, "delete wifi %s", oldest.key().c_str());
        byMode.erase(oldest);
    }
    // False here means the file was not written; the change in memory stays.
    return writeWifiList();
}

bool RemortServerList::writeWifiList() {
    bool written = PropertyList::write(serverSetForWifiPath_, *serverSetForWifiList_);
    XLOGIN_LOG(Info, "wifi path %s, rst = %d.", serverSetForWifiPath_.c_str(), written ? 1 : 0);
    return written;
}

// Gives the server for a first attempt. If the link is neither cellular nor Wi-Fi it returns
// false, leaving the output arguments and wHostType_ as they were.
bool RemortServerList::getRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout) {
    if (wHostType_ == kHostTypeFixed) {
        host = defaultHost_;
        port = defaultPort_;
        // A configured timeout of 30 gives 30, and an unset one, held as 0, gives 10 seconds. A
        // re-send to the fixed server falls back to 5 instead.
        timeout = wHostTimeOut_ ? wHostTimeOut_ : 10;
        return true;
    }
    std::int32_t state = XyloginPlatformInfo::shared().netState;
    bool found = false;
    if (state == kHostTypeCellular) {
        wHostType_ = kHostTypeCellular;
        XLOGIN_LOG(Info, "tag:network Get host......   3G(Bin/Http=%d)", wNetworkType_);
        found = list(kHostTypeCellular, wNetworkType_).getRemortHost(host, port, timeout);
    } else if (state == kHostTypeWifi) {
        wHostType_ = kHostTypeWifi;
        XLOGIN_LOG(Info, "tag:network Get host......   WIFI(Bin/Http=%d)", wNetworkType_);
        found = getWifiTryServerSet(std::nullopt, wNetworkType_)->getRemortHost(host, port, timeout);
    }
    // The configured timeout also replaces the one from the list, but only when a host was found.
    if (found && wHostTimeOut_) timeout = wHostTimeOut_;
    return found;
}

// Gives the server for a re-send. On an unchanged link it advances in that link's list; after a
// change of link it starts the new list as for a first attempt, since the position reached on the
// old link means nothing there.
bool RemortServerList::getNextRemortHost(std::string& host, std::uint16_t& port, std::uint16_t& timeout) {
    if (wHostType_ == kHostTypeFixed) {
        host = defaultHost_;
        port = defaultPort_;
        timeout = wHostTimeOut_ ? wHostTimeOut_ : 5;
        return true;
    }
    XLOGIN_LOG(Info, "tag:network type = %s", wNetworkType_ == TryServerSet::Http ? "HTTP" : "BIN");
    std::int32_t state = XyloginPlatformInfo::shared().netState;
    bool found = false;
    if (state == kHostTypeCellular) {
        // Must be read before the next line overwrites the link used last. If that was Wi-Fi (2)
        // and the state is now cellular (1), same is false and the cellular list starts afresh.
        bool same = wHostType_ == kHostTypeCellular;
        wHostType_ = kHostTypeCellular;
        auto& cellular = list(kHostTypeCellular, wNetworkType_);
        XLOGIN_LOG(Info, same ? "Retry......   3G" : "Retry......   WIFI switch to 3G");
        found = same ? cellular.getNextRemortHost(host, port, timeout) : cellular.getRemortHost(host, port, timeout);
    } else if (state == kHostTypeWifi) {
        bool same = wHostType_ == kHostTypeWifi;
        wHostType_ = kHostTypeWifi;
        auto* wifi = getWifiTryServerSet(std::nullopt, wNetworkType_);
        XLOGIN_LOG(Info, same ? "Retry......   WIFI" : "Retry......   3G switch to WIFI");
        found = same ? wifi->getNextRemortHost(host, port, timeout) : wifi->getRemortHost(host, port, timeout);
    }
    if (found && wHostTimeOut_) timeout = wHostTimeOut_;
    return found;
}

// Flips the transport alone; the positions in the try lists stay where they were.
bool RemortServerList::switchNetworkType() {
    wNetworkType_ = wNetworkType_ == TryServerSet::Binary ? TryServerSet::Http : TryServerSet::Binary;
    XLOGIN_LOG(Info, wNetworkType_ == TryServerSet::Http ? "tag:network Switch to NETWORK_TYPE_HTTP"
                                                         : "tag:network Switch to NETWORK_TYPE_BIN");
    return true;
}

// Rewinds the four shared lists and whichever access point lists exist, and goes back to the
// binary transport. The link noted last and the fixed server are left alone.
bool RemortServerList::resetTryOrder() {
    for (auto* set : {&stServerSetFor3G_, &stServerSetForWifi_, &stServerSetFor3GHttp_, &stServerSetForWifiHttp_})
        set->resetTryOrder();
    if (nowServerListBin_) nowServerListBin_->resetTryOrder();
    if (nowServerListHttp_) nowServerListHttp_->resetTryOrder();
    wNetworkType_ = TryServerSet::Binary;
    return true;
}

bool RemortServerList::setNextIP(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                                 const std::optional<std::string>& nextHost, std::uint16_t nextPort, bool httpMode) {
    std::int32_t mode = httpMode ? TryServerSet::Http : TryServerSet::Binary;
    XLOGIN_LOG(Info, "setNextIP: Mode=%d, HostType=%d **********", mode, wHostType_);
    // Goes by the link of the last host handed out, not the present one, so a reply is credited to
    // the network its request was sent for.
    if (wHostType_ == kHostTypeCellular) {
        list(kHostTypeWifi, mode).resetTryOrder();
        bool result = list(kHostTypeCellular, mode).setNowIp(nowHost, nowPort, nextHost, nextPort);
        XLOGIN_LOG(Info, "Update 3G serverSet **********");
        list(kHostTypeCellular, mode).printServerSet();
        return result;
    }
    if (wHostType_ == kHostTypeWifi) {
        list(kHostTypeCellular, mode).resetTryOrder();
        list(kHostTypeWifi, mode).setNowIp(nowHost, nowPort, nextHost, nextPort);
        auto& perWifi = mode == TryServerSet::Http ? nowServerListHttp_ : nowServerListBin_;
        // The file is written only when updateDictIP reports true. For the default name no BSSID
        // is passed, so the update asks the platform again and saves only if one is known by then.
        if (perWifi && perWifi->updateDictIP(nowHost, nowPort, nextHost, nextPort))
            updateWifiTryServerSet(nowBSSID_ == kXloginDefaultWifiBssid ? std::optional<std::string>() : nowBSSID_,
                                   mode, &*perWifi);
        return true;
    }
    // With a fixed server or no link yet nothing is recorded, and this still counts as success.
    return true;
}

// Uses the transport in force now, so call it before switchNetworkType when the reply came over
// the old one.
bool RemortServerList::setNowIp(const std::optional<std::string>& nowHost, std::uint16_t nowPort,
                                const std::optional<std::string>& nextHost, std::uint16_t nextPort) {
    XLOGIN_LOG(Info, "setNowIp(xG/Wifi=%d, Bin/Http=%d) **********", wHostType_, wNetworkType_);
    return setNextIP(nowHost, nowPort, nextHost, nextPort, wNetworkType_ == TryServerSet::Http);
}

// A refused host leaves the previous settings in place. The stored pair is handed out only while
// the type is kHostTypeFixed; with another type the lists are used.
bool RemortServerList::setHostType(std::int32_t hostType, const std::optional<std::string>& host, std::uint16_t port) {
    if (!host || host->empty() || host->size() > TryServerSet::kMaxHostChars) return false;
    wHostType_ = hostType;
    defaultHost_ = *host;
    defaultPort_ = port;
    return true;
}
