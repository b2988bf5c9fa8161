/*
 * Supplies what events report about device, user and network, and packs data for upload. The
 * environment is read once, when the singleton is built, so a later change of language or carrier
 * does not show. The user record is loaded from the store when first needed, then kept in memory
 * under a mutex, and getUser() refreshes it by day and app version. The enable flag starts off and
 * stays so until setQSAEnableFlag() turns it on.
 */
#include "analytics/PXOQSAHelper.h"

#include <cstdio>
#include <ctime>

#include "analytics/PXOQSACompression.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSARc4.h"
#include "analytics/PXOQSAStore.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"
#include "network/Reachability.h"
#include "network/TelephonyNetworkInfo.h"
#include "network/keychain/KeychainStore.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSBundle.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"

namespace {
// Shared by the whole process. setCurrentIndex() refuses 0, so only resetForTesting() brings it
// back there.
std::atomic<std::uint64_t> gQsaHelperIndex{0};

// Day of the year of a moment in the device's time zone.
int qsaHelperLocalDayOfYear(std::uint32_t seconds) {
    // Shifting the seconds by the zone offset lets gmtime_r yield the local date. At 82800 (23:00
    // UTC on 1 January) an offset of 7200 gives 90000, which is day 1 instead of day 0.
    const int offset = NSTimeZone::defaultTimeZone().secondsFromGMTForDate(NSDate(seconds));
    const std::time_t local = static_cast<std::time_t>(seconds) + offset;
    std::tm parts{};
    gmtime_r(&local, &parts);
    return parts.tm_yday;
}

// std::stoi stops at the first non-digit, so "6.1.2" compares as 6; text without a leading number
// throws and counts as too old.
bool qsaHelperVersionAtLeast(const std::string& version, int major) {
    try {
        return std::stoi(version) >= major;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

PXOQSAHelper& PXOQSAHelper::getInstance() {
    static PXOQSAHelper helper;
    return helper;
}

PXOQSAHelper::PXOQSAHelper() : env_(buildEnv()) {}

// Replacing env_ destroys the old record, so references taken from getEnv() before this call must
// not be used after it.
void PXOQSAHelper::resetForTesting() {
    env_ = buildEnv();
    std::lock_guard<std::mutex> lock(userMutex_);
    user_.reset();
    enableFlag_ = false;
    gQsaHelperIndex = 0;
}

std::unique_ptr<PXOQSAEnv> PXOQSAHelper::buildEnv() {
    auto env = std::make_unique<PXOQSAEnv>();
    auto device = UIDevice::currentDevice();
    env->platform = device->systemName();
    // identifierForVendor exists from iOS 6 on; below that ifv stays unset and events omit it.
    if (qsaHelperVersionAtLeast(device->systemVersion(), 6)) env->ifv = device->identifierForVendor();
    env->devicename = device->modelIdentifier();
    env->modulename = device->model();
    env->os_version = device->systemVersion();
    env->jailbroken = false;  // the stand-in device has no integrity probe to fail
    env->timezone = NSTimeZone::defaultTimeZone().name();
    auto screen = UIScreen::mainScreen();
    char resolution[64];
    // Points times scale, printed without decimals: 375 by 667 at scale 2 gives "750x1334".
    std::snprintf(resolution, sizeof resolution, "%.fx%.f", screen->bounds().size.width * screen->scale(),
                  screen->bounds().size.height * screen->scale());
    env->resolution = resolution;
    env->deviceid = KeychainStore::shared().sharedDeviceIdentifier();
    const Value languages = NSUserDefaults::standardUserDefaults()->arrayForKey("AppleLanguages");
    if (languages.is_array() && !languages.empty() && languages[0].is_string())
        env->language = languages[0].get<std::string>();
    const CellularCarrier carrier = TelephonyNetworkInfo::shared().subscriberCellularProvider();
    env->mccmnc = carrier.mobileCountryCode + carrier.mobileNetworkCode;
    auto bundle = NSBundle::mainBundle();
    // The first non-empty text wins, so the build version is used only when the short version is
    // missing or empty.
    for (const char* key : {"CFBundleShortVersionString", "CFBundleVersion"}) {
        const Value version = bundle->objectForInfoDictionaryKey(key);
        if (version.is_string() && !version.get<std::string>().empty()) {
            env->app_version = version.get<std::string>();
            break;
        }
    }
    if (env->app_version.empty()) env->app_version = "unknown";
    env->sdk_version = PXOQSAConfig::kSdkVersion;
    return env;
}

std::optional<PXOQSAUser> PXOQSAHelper::getUser() {
    bool held = false;
    {
        std::lock_guard<std::mutex> lock(userMutex_);
        held = user_.has_value();
    }
    // Loaded without the lock: the store's queue asks for the record too.
    std::optional<PXOQSAUser> loaded;
    if (!held) loaded = PXOQSAStore::getInstance().loadUser();
    std::lock_guard<std::mutex> lock(userMutex_);
    // Another thread may have filled user_ while the lock was free; its record is then kept and
    // the one loaded here dropped.
    if (!user_) {
        // A record without a uid counts as none. Nothing is cached, so the next call asks the
        // store again.
        if (!loaded || !loaded->uid) return std::nullopt;
        user_ = loaded;
    }
    const auto now = static_cast<std::uint32_t>(static_cast<std::uint64_t>(RunLoop::main().now()));
    const std::int32_t before = user_->userType;
    // A clock set back does not count as a new day. The day step assigns and the version step
    // below then adds its bit, so a new day with a new version gives 1 | 2 = 3; in the reverse
    // order the assignment would erase the 2.
    if (now > user_->tagTime && qsaHelperLocalDayOfYear(now) != qsaHelperLocalDayOfYear(user_->tagTime))
        user_->userType = 1;
    if (user_->appVer.value_or("") != env_->app_version) {
        user_->userType |= 2;
        user_->appVer = env_->app_version;
    }
    if (user_->userType != before) {
        // tagTime records the last change of type, not the last call.
        user_->tagTime = now;
        PXOQSAStore::getInstance().storeUser(*user_);
    }
    return user_;
}

std::string PXOQSAHelper::fetchSSIDInfo() const { return getJson(Value{{"ss", "Not Found"}, {"bs", "Not Found"}}); }

bool PXOQSAHelper::checkQSAEnable() const {
    if (!enableFlag_) PXOQSALog::debug("QSA is not enabled , because of the online config");
    return enableFlag_;
}

std::string PXOQSAHelper::getJson(const Value& value) const {
    try {
        return value.dump();
    } catch (const std::exception& error) {
        PXOQSALog::debug(std::string("json error :") + error.what());
        return "";
    }
}

std::string PXOQSAHelper::getMacAddress() { return ""; }

std::string PXOQSAHelper::getNetworkType() {
    switch (Reachability::shared()->currentReachabilityStatus()) {
        case NetworkStatus::ReachableViaWiFi: return "WIFI";
        case NetworkStatus::NotReachable: return "";
        case NetworkStatus::ReachableViaWWAN: break;
    }
    // The radio technology can be queried only from iOS 7 on, so older systems get the general
    // name.
    if (!qsaHelperVersionAtLeast(UIDevice::currentDevice()->systemVersion(), 7)) return "CellNetwork";
    const std::string radio = TelephonyNetworkInfo::shared().currentRadioAccessTechnology();
    using T = TelephonyNetworkInfo;
    for (const char* name : {T::kRadioGPRS, T::kRadioEdge, T::kRadioCDMA1x})
        if (radio == name) return "2G";
    for (const char* name : {T::kRadioWCDMA, T::kRadioHSDPA, T::kRadioHSUPA, T::kRadioCDMAEVDORev0,
                             T::kRadioCDMAEVDORevA, T::kRadioCDMAEVDORevB})
        if (radio == name) return "3G";
    for (const char* name : {T::kRadioEHRPD, T::kRadioLTE})
        if (radio == name) return "4G";
    // A radio name in none of the lists gives the same empty text as no connection.
    return "";
}

bool PXOQSAHelper::isWiFiAvailable() { return Reachability::shared()->isReachableViaWiFi(); }

std::optional<std::string> PXOQSAHelper::md5encrypt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Crypto::md5Hex(text);
}

std::uint64_t PXOQSAHelper::currentIndex() { return gQsaHelperIndex; }

void PXOQSAHelper::setCurrentIndex(std::uint64_t index) {
    // Zero is refused and the current index stays as it was.
    if (index == 0) {
        PXOQSALog::debug("Warning:set idx failed!");
        return;
    }
    gQsaHelperIndex = index;
}

// Returns 0 on success and -1 on failure, in which case *out is left untouched; out must not be
// null.
int PXOQSAHelper::GZip(std::string_view data, Bytes* out) {
    auto packed = PXOQSACompression::gzip(data);
    if (!packed) return -1;
    *out = std::move(*packed);
    return 0;
}

int PXOQSAHelper::GUnzip(std::string_view data, Bytes* out) {
    auto unpacked = PXOQSACompression::gunzip(data);
    if (!unpacked) return -1;
    *out = std::move(*unpacked);
    return 0;
}

std::string PXOQSAHelper::rc4Key() { return DeploymentSettings::shared().string("analyticsRc4Key"); }

// Works in place. Each call starts a new key stream, so a second call under the same key restores
// the data; with no key the data stays unchanged.
bool PXOQSAHelper::ChiperRC4(Bytes& data) {
    const std::string key = rc4Key();
    if (key.empty()) return false;
    PXOQSARc4(key).apply(data);
    return true;
}
