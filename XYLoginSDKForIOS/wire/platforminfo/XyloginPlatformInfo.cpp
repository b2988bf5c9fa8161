/*
 * Keeps one object of device facts and settings, made on first use, and guards parts of it with
 * two locks. gXyloginPlatformMutex covers making and dropping the object; the object's own mutex_
 * covers the ksids, the validity times and the creation of the server list, while the public
 * fields are used without a lock. shared returns a reference, so one obtained before resetShared
 * must not be used after it.
 */
#include "platforminfo/XyloginPlatformInfo.h"

#include <filesystem>

#include "core/Sandbox.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "network/keychain/KeychainStore.h"
#include "storage/PropertyList.h"
#include "transport/RemortServerList.h"

namespace {
std::mutex gXyloginPlatformMutex;
std::unique_ptr<XyloginPlatformInfo>& xyloginPlatformInfoSlot() {
    static std::unique_ptr<XyloginPlatformInfo> slot;
    return slot;
}

// The device GUID: the install's device UUID as 16 bytes.
Bytes xyloginDeviceGuid() {
    // A UUID of 36 characters leaves 32 hex digits without its dashes, hence 16 bytes; text that
    // does not decode to 16 bytes yields 16 zero bytes, so guid has one length either way.
    std::string uuid = KeychainStore::shared().deviceUUID();
    std::string hex;
    for (char c : uuid)
        if (c != '-') hex.push_back(c);
    auto bytes = hexDecode(hex);
    if (bytes && bytes->size() == 16) return *bytes;
    return Bytes(16, 0);
}
}  // namespace

XyloginPlatformInfo::XyloginPlatformInfo() : guid(xyloginDeviceGuid()) {}
XyloginPlatformInfo::~XyloginPlatformInfo() = default;

XyloginPlatformInfo& XyloginPlatformInfo::shared() {
    std::lock_guard lock(gXyloginPlatformMutex);
    if (!xyloginPlatformInfoSlot()) xyloginPlatformInfoSlot().reset(new XyloginPlatformInfo());
    return *xyloginPlatformInfoSlot();
}

void XyloginPlatformInfo::resetShared() {
    std::lock_guard lock(gXyloginPlatformMutex);
    xyloginPlatformInfoSlot().reset();
}

void ensureSharedPlatformInfo() { (void)XyloginPlatformInfo::shared(); }

std::string XyloginPlatformInfo::dataSafeFilePathWithName(const std::string& name) {
    std::filesystem::path folder = Sandbox::library() / "XyloginConf";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / name).string();
}

Bytes XyloginPlatformInfo::ksidForUser(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = ksids_.find(account);
    if (it != ksids_.end() && !it->second.empty()) return it->second;
    // The empty account name is the key of the device's own ksid, so setKsid with an empty name
    // sets this fallback; an account stored with empty bytes ends up here too.
    auto device = ksids_.find("");
    return device != ksids_.end() ? device->second : Bytes{};
}

void XyloginPlatformInfo::setKsid(const std::string& account, Bytes ksid) {
    std::lock_guard lock(mutex_);
    ksids_[account] = std::move(ksid);
}

std::uint32_t XyloginPlatformInfo::sigVailidateBySigType(std::uint16_t type) const {
    std::lock_guard lock(mutex_);
    auto it = sigValidity_.find(type);
    return it == sigValidity_.end() ? 0 : it->second;
}

void XyloginPlatformInfo::setSigVailidateTime(std::uint32_t time, std::uint16_t type) {
    std::lock_guard lock(mutex_);
    sigValidity_[type] = time;
}

std::string XyloginPlatformInfo::configurationFilePath() { return dataSafeFilePathWithName("XyloginConfig"); }

bool XyloginPlatformInfo::writeSigTimeToFile() const {
    Value root = Value::object();
    {
        // The lock covers only the copying, so other threads are not held up by the file write.
        std::lock_guard lock(mutex_);
        Value times = Value::object();
        for (const auto& [type, time] : sigValidity_) times[std::to_string(type)] = time;
        root["SigValidity"] = times;
    }
    return PropertyList::write(configurationFilePath(), root);
}


RemortServerList& XyloginPlatformInfo::stServerinfo() {
    std::lock_guard lock(mutex_);
    if (!serverList_) serverList_ = std::make_shared<RemortServerList>();
    return *serverList_;
}
