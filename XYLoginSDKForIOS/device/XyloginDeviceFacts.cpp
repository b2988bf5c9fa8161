/*
 * Collects facts about the device, its network addresses and the host app, and holds the domain
 * flags and the shared key pair of a session. The constructor reads the device and address facts
 * once, so an address change later isn't seen, while the app's bundle texts and the network state
 * are looked up at each call. Domains are kept with a bit mask, and the two list-removal methods
 * each clear one bit through removeDomainBit.
 */
#include "device/XyloginDeviceFacts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

#include "core/Value.h"
#include "foundation/Crypto.h"
#include "network/Reachability.h"
#include "storage/NSBundle.h"
#include "uikit/UIDevice.h"
#include "log/XyloginLogLine.h"

namespace {
struct XloginMachineModel {
    const char* machine;
    const char* model;
};

const XloginMachineModel kXloginMachineModels[] = {
    {"iPad1,1", "iPad"},          {"iPad2,1", "iPad2"},           {"iPad3,1", "iPad3"},
    {"iPad4,1", "iPad4"},         {"iPhone1,1", "iPhone 1G"},     {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},  {"iPhone3,1", "iPhone 4"},      {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4S"},   {"iPod1,1", "iPod Touch 1G"},   {"iPod2,1", "iPod Touch 2G"},
    {"iPod3,1", "iPod Touch 3G"}, {"iPod4,1", "iPod Touch 4G"},   {"i386", "iPhone Simulator"},
    {"x86_64", "IMAC"},
};

const char* const kXloginLowMachines[] = {"iPhone1,1", "iPhone1,2", "iPhone2,1", "iPod1,1",
                                          "iPod2,1",   "iPod3,1",   "iPod4,1"};

// Keeps the end of a long text, not its start: of 40 bytes the first 8 are dropped.
std::string xloginLast32(std::string text) { return text.size() > 32 ? text.substr(text.size() - 32) : text; }

// Gives nothing when the key is missing or its value isn't a string, but an empty string counts as
// present. Callers choose their own fall-back.
std::optional<std::string> xloginInfoText(const char* key) {
    Value value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
    if (!value.is_string()) return std::nullopt;
    return xloginLast32(value.get<std::string>());
}
}  // namespace

XyloginDeviceFacts::XyloginDeviceFacts() {
    auto device = UIDevice::currentDevice();
    iosVer_ = device->systemVersion();
    devName_ = device->name();
    osName_ = device->systemName();
    // Must be set before devType_, which is looked up from it. The placeholder isn't in the model
    // table, so devType_ becomes the same text.
    machine_ = device->modelIdentifier().empty() ? "unknow" : device->modelIdentifier();
    devType_ = deviceModelForMachine(machine_);
    GetIPAddresses();
    InitDevInfo();
}

// Matches the whole identifier, with no prefix matching: "iPhone3,3" gives "iPhone 4", but
// "iPad2,2" isn't listed and comes back unchanged.
std::string XyloginDeviceFacts::deviceModelForMachine(const std::string& machine) {
    for (const auto& row : kXloginMachineModels)
        if (machine == row.machine) return row.model;
    return machine;
}

bool XyloginDeviceFacts::isLowDevice(const std::string& machine) {
    for (const char* low : kXloginLowMachines)
        if (machine == low) return true;
    return false;
}

// Records one IPv4 address for each run of entries with the same interface name, up to
// kMaxAddresses. The three vectors are filled together, so one index means the same interface in
// all of them.
void XyloginDeviceFacts::GetIPAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return;
    std::string previous;
    for (ifaddrs* entry = list; entry && ipAddrs_.size() < kMaxAddresses; entry = entry->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before its family is
        // read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name) continue;
        std::string name = entry->ifa_name;
        // Cuts an alias down to its interface: "en0:1" becomes "en0" and is skipped if it directly
        // follows an "en0" entry.
        name = name.substr(0, name.find(':'));
        if (name == previous) continue;
        // Remembered before the test for being up, so further entries of an interface that is down
        // are skipped as well.
        previous = name;
        if (!(entry->ifa_flags & IFF_UP)) continue;
        auto* address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        // Leaves the loop instead of returning, so that the list is still freed below.
        if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) break;
        ifNames_.push_back(name);
        ipNames_.push_back(text);
        ipAddrs_.push_back(address->sin_addr.s_addr);
    }
    freeifaddrs(list);
    // The second recorded address (the first is the loopback); the only one when there is one.
    std::size_t pick = ipAddrs_.size() > 1 ? 1 : 0;
    // With lo0 and en0 recorded, index 1 picks en0. With nothing recorded, ipStr_ and clientIp_
    // keep their initial values.
    if (!ipAddrs_.empty()) {
        ipStr_ = ipNames_[pick];
        clientIp_ = ipAddrs_[pick];
    }
}

void XyloginDeviceFacts::InitDevInfo() {
    const std::string& vendor = UIDevice::currentDevice()->identifierForVendor();
    // The system can give no vendor identifier, in which case sVendorID_ is left as it was rather
    // than set to the hash of an empty text.
    if (!vendor.empty()) sVendorID_ = Crypto::md5(vendor);
}

std::uint32_t XyloginDeviceFacts::xyloginNetState() {
    if (Reachability::shared()->isReachableViaWiFi()) {
        XYLOGIN_LOG(Info, "Netstat......   WIFI");
        return 2;
    }
    XYLOGIN_LOG(Info, "Netstat......   3G");
    // The answer for anything but Wi-Fi, so it doesn't prove that there is a connection.
    return 1;
}

std::string XyloginDeviceFacts::xyloginCrtCarrierName() { return "Unknown"; }

std::optional<std::string> XyloginDeviceFacts::getWifiBSSIDInfo() { return std::nullopt; }

std::optional<std::string> XyloginDeviceFacts::appBundleVersion() { return xloginInfoText("CFBundleVersion"); }

std::string XyloginDeviceFacts::appBundleShortVersionString() {
    // Prefers the short version, then the build version, then the fixed text. Only a missing entry
    // moves on to the next; an empty one is returned as it is.
    if (auto shortVersion = xloginInfoText("CFBundleShortVersionString")) return *shortVersion;
    return appBundleVersion().value_or("255.255.255.255");
}

std::string XyloginDeviceFacts::appMainBundleIndentify() {
    auto identifier = xloginInfoText("CFBundleIdentifier");
    return identifier && !identifier->empty() ? *identifier : "com.velmor.xyloginsdk";
}

std::optional<std::string> XyloginDeviceFacts::appDisplayName() { return xloginInfoText("CFBundleDisplayName"); }

// Splits at the first dash: "86-5550100" becomes "5550100", and "1-5550100" becomes "0015550100".
// A number without a dash is returned unchanged, and one longer than 49 characters is refused.
std::optional<std::string> XyloginDeviceFacts::PhoneNoConvert(const std::string& phone) {
    if (phone.size() > 49) return std::nullopt;
    auto dash = phone.find('-');
    if (dash == std::string::npos) return phone;
    std::string country = phone.substr(0, dash), number = phone.substr(dash + 1);
    return country == "86" ? number : "00" + country + number;
}

void XyloginDeviceFacts::addDomain(const std::optional<std::string>& domain, std::uint32_t flag) {
    if (!domain) return;
    if (domainDict_.erase(*domain)) XYLOGIN_LOG(Trace, "remove domain=%s flag=0x%x", domain->c_str(), flag);
    // The new flag replaces the old one and isn't merged with it: a domain added with 1 and then
    // with 2 ends with 2.
    domainDict_[*domain] = flag;
}

void XyloginDeviceFacts::removeDomainBit(std::uint32_t bit) {
    for (auto it = domainDict_.begin(); it != domainDict_.end();) {
        // Clearing bit 1 turns a flag of 3 into 2 and the domain stays; a flag of 1 becomes 0 and
        // the domain goes.
        it->second &= ~bit;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // moves forward itself only when the entry stays.
        it = it->second == 0 ? domainDict_.erase(it) : std::next(it);
    }
}

void XyloginDeviceFacts::RemovePskeyDomainList() {
    XYLOGIN_LOG(Info, "remove pskey domain list.now domain num=%zu", domainDict_.size());
    removeDomainBit(1);
}

void XyloginDeviceFacts::RemovePt4TokenDomainList() {
    XYLOGIN_LOG(Info, "remove pt4token domain list.now domain num=%zu", domainDict_.size());
    removeDomainBit(2);
}

void XyloginDeviceFacts::setECDHShareKey(const Bytes& shareKey, const Bytes& pubKey) {
    // The first complete pair is kept: once either key is held, later calls change nothing.
    if (shareKey.empty() || pubKey.empty() || !ecdhCliPubKey_.empty() || !ecdhShareKey_.empty()) return;
    // Takes at most 16 bytes: a 32-byte key is cut to its first half, and a shorter one is kept
    // whole.
    ecdhShareKey_.assign(shareKey.begin(), shareKey.begin() + std::min<std::size_t>(16, shareKey.size()));
    ecdhCliPubKey_ = pubKey;
    dwEcdhSvrEnable_ = 1;
}
