/*
 * Builds the shared platform state under one lock and hands the device identity to the wire
 * layer's shared object. The constructor settles the GUID and its checks, gathers the read-failure
 * flags and publishes last, so the wire layer gets the finished values. Later ksid lookups go to
 * the stores directly.
 */
#include "store/XyloginPlatformData.h"

#include <mutex>

#include "log/ErrorLogReport.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "log/XyloginLogLine.h"

namespace {
std::mutex gXyloginPlatformDataMutex;
std::unique_ptr<XyloginPlatformData>& xyloginPlatformDataSlot() {
    static std::unique_ptr<XyloginPlatformData> slot;
    return slot;
}
}  // namespace

// The lock is held while the object is constructed and is not recursive, so nothing the
// constructor runs may call shared().
XyloginPlatformData& XyloginPlatformData::shared() {
    std::lock_guard lock(gXyloginPlatformDataMutex);
    if (!xyloginPlatformDataSlot()) xyloginPlatformDataSlot() = std::make_unique<XyloginPlatformData>();
    return *xyloginPlatformDataSlot();
}

// References handed out by shared() dangle once the slot is emptied.
void XyloginPlatformData::resetShared() {
    std::lock_guard lock(gXyloginPlatformDataMutex);
    xyloginPlatformDataSlot().reset();
}

// Members are built in declaration order: ksidStore_ must come before sigFile_, which reads its
// key while loading.
XyloginPlatformData::XyloginPlatformData(XyloginDeviceIdentityFacts identityFacts)
    : identity_(config_, std::move(identityFacts)), sigFile_(ksidStore_) {
    XYLOGIN_LOG(Warn, "XYLogin Build Version:%s Build Time:%s Log Level:%d iosVer:%s", XyloginDeviceFacts::kSdkVersion,
               XyloginDeviceFacts::kBuildTime, XloginLog::level(), facts_.iosVer().c_str());
    closeLowIOSDevLog(facts_.machine());
    identity_.genGuid();
    identity_.checkDevice();
    identity_.addReadFailFlag(sigFile_.readFailFlag());
    publishToWire();
}

bool XyloginPlatformData::closeLowIOSDevLog(const std::string& machine) {
    if (!XyloginDeviceFacts::isLowDevice(machine)) return false;
    identity_.addReadFailFlag(0x10);
    ErrorLogReport::setFileLogging(false);
    return true;
}

// An account entry wins even when its bytes are empty; the keychain is asked only when there is no
// entry.
std::optional<Bytes> XyloginPlatformData::ksidForUser(const std::string& account) const {
    if (auto ksid = config_.ksidForAccount(account)) return ksid;
    return ksidStore_.ksidFromKeyChain();
}

void XyloginPlatformData::publishToWire() {
    auto& wire = XyloginPlatformInfo::shared();
    wire.guid = identity_.guid();
    wire.cIsNew = config_.cIsNew();
    wire.cIsGetGuid = identity_.cIsGetGuid();
    wire.cIsDiff = identity_.cIsDiff();
    wire.cGUIDSrc = identity_.cGUIDSrc();
    wire.cReadFailFlag = identity_.cReadFailFlag();
    wire.cDevChgFlag = identity_.cDevChgFlag();
    wire.sVendorID = facts_.sVendorID();
    wire.devType = facts_.devType();
    wire.iosVer = facts_.iosVer();
    wire.devName = facts_.devName();
    wire.osName = facts_.osName();
    if (auto ksid = ksidStore_.ksidFromKeyChain(); ksid && !ksid->empty()) wire.setKsid("", *ksid);
}
