/*
 * Turns an event into JSON. The constructor stamps the time; toJsonObject() later writes the
 * shared keys, draws an index and calls the subclass's encode() last, so a subclass can replace a
 * shared key. Configuration, environment and user type are read at encoding time, so an event
 * encoded late reports the state of that moment under its original timestamp.
 */
#include "analytics/PXOQSAEvent.h"

#include <cmath>

#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSAPluginIDFA.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "network/Reachability.h"
#include "storage/NSBundle.h"

namespace {
std::uint32_t qsaEventRandom32() {
    const Bytes bytes = Crypto::randomBytes(4);
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

void qsaEventSetIf(Value& object, const char* key, const std::optional<std::string>& value) {
    if (value) object[key] = *value;
}

void qsaEventSetIfNotEmpty(Value& object, const char* key, const std::string& value) {
    if (!value.empty()) object[key] = value;
}
}  // namespace

// The digits are not zero-padded. With dropDigits 2 and minDigits 3, 1234 microseconds give "34",
// while 12 microseconds are too short to cut and stay "12".
std::string PXOQSAEvent::microsecondDigits(double now, std::size_t dropDigits, std::size_t minDigits) {
    const double fraction = now - std::floor(now);
    // Rounding can reach 1000000, as for a fraction of 0.9999996; the modulo wraps that to 0 and
    // keeps the text within six digits.
    const auto micros = static_cast<long>(std::floor(fraction * 1e6 + 0.5)) % 1000000;
    std::string digits = std::to_string(micros);
    if (digits.size() >= minDigits) digits.erase(0, dropDigits);
    return digits;
}

PXOQSAEvent::PXOQSAEvent() {
    const double now = RunLoop::main().now();
    ts = static_cast<std::uint32_t>(static_cast<std::uint64_t>(now));
    timeStr = microsecondDigits(now, 2, 3);
}

void PXOQSAEvent::encode(Value&) const {}

std::int32_t PXOQSAEvent::getRandomNumber(std::int32_t from, std::int32_t to) {
    // Both ends are included: 0 to 3 gives a span of 4. The full 32-bit range wraps the span to 0,
    // which cannot be a divisor, so the raw random number is used instead.
    const std::uint32_t span = static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from) + 1u;
    const std::uint32_t r = span == 0 ? qsaEventRandom32() : qsaEventRandom32() % span;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(from) + r);
}

// Joins a digit from 0 to 3, the creation time's digits and the current ones, then keeps the low
// 32 bits as a signed number. For example 2, "3456" and "78901" make 2345678901, which becomes
// -1949288395, so negative indexes are normal.
std::int32_t PXOQSAEvent::generateIDX() const {
    for (;;) {
        const std::int32_t r = getRandomNumber(0, 3);
        const std::string u = microsecondDigits(RunLoop::main().now(), 1, 2);
        const std::string text = std::to_string(r) + timeStr + u;
        // The digits may exceed 64 bits only in theory (at most 1 + 4 + 5).
        const std::uint64_t wide = std::stoull(text);
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide & 0xffffffffu));
        if (value != -1) return value;
    }
}

// Goes through getUser(), so asking for the type may also update and save the user record.
std::int32_t PXOQSAEvent::currentUserType() {
    auto user = PXOQSAHelper::getInstance().getUser();
    return user ? user->userType : 0;
}

void PXOQSAEvent::addBundleIdentifier(Value& object) {
    const std::string bundleId = NSBundle::mainBundle()->bundleIdentifier();
    if (!bundleId.empty()) object["bdid"] = bundleId;
}

Value PXOQSAEvent::environmentObject() {
    auto& config = PXOQSAConfig::getInstance();
    const PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
    Value ev = Value::object();
    qsaEventSetIfNotEmpty(ev, "pl", env.platform);
    qsaEventSetIfNotEmpty(ev, "tz", env.timezone);
    qsaEventSetIfNotEmpty(ev, "ov", env.os_version);
    // A version set by the host takes precedence over the one read from the bundle.
    if (auto version = config.customerAppVersion()) ev["av"] = *version;
    else qsaEventSetIfNotEmpty(ev, "av", env.app_version);
    ev["os"] = 2;
    qsaEventSetIfNotEmpty(ev, "sv", env.sdk_version);
    qsaEventSetIfNotEmpty(ev, "lg", env.language);
    qsaEventSetIfNotEmpty(ev, "sr", env.resolution);
    qsaEventSetIfNotEmpty(ev, "op", env.mccmnc);
    qsaEventSetIfNotEmpty(ev, "md", env.devicename);
    qsaEventSetIfNotEmpty(ev, "mf", env.modulename);
    qsaEventSetIf(ev, "ch", config.qsaChannel());
    // Without a connection "cn" is left out.
    switch (Reachability::shared()->currentReachabilityStatus()) {
        case NetworkStatus::ReachableViaWiFi: ev["cn"] = "WIFI"; break;
        case NetworkStatus::ReachableViaWWAN: ev["cn"] = "CellNetwork"; break;
        default: break;
    }
    return ev;
}

Value PXOQSAEvent::toJsonObject() {
    auto& config = PXOQSAConfig::getInstance();
    const PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
    const std::int32_t type = getType();
    Value object = Value::object();
    object["ts"] = ts;
    object["si"] = sid;
    // Session events skip these keys here; environmentObject() supplies "sv", "ch" and "av" for
    // their device object.
    if (type != kTypeSessionEnv) {
        qsaEventSetIfNotEmpty(object, "sv", env.sdk_version);
        object["ut"] = currentUserType();
        qsaEventSetIf(object, "ch", config.qsaChannel());
        if (auto version = config.customerAppVersion()) object["av"] = *version;
        else qsaEventSetIfNotEmpty(object, "av", env.app_version);
    }
    // The hardware address is never read: the field stays empty.
    object["mc"] = PXOQSAHelper::getMacAddress();
    qsaEventSetIf(object, "cui", config.customerUserID());
    qsaEventSetIf(object, "cav", config.customerAppVersion());
    qsaEventSetIfNotEmpty(object, "ui", env.deviceid);
    std::optional<std::string> ifa = config.ifa();
    // The delegate is asked only when nothing is configured. A configured empty text counts as
    // set: it keeps the delegate from being asked, and "ifa" is then left out.
    if (!ifa) {
        auto delegate = PXOQSAPluginIDFA::getInstance().delegate();
        PXOQSALog::debug(delegate ? "idfa plugin is enabled" : "idfa plugin is unabled");
        if (delegate) ifa = delegate->getIDFA();
    }
    if (ifa && !ifa->empty()) object["ifa"] = *ifa;
    object["mid"] = config.pushDeviceToken().value_or("none");
    if (env.ifv) object["ifv"] = *env.ifv;
    object["et"] = type;
    // The event's own key takes precedence over the configured one.
    if (appkey) object["ky"] = *appkey;
    else qsaEventSetIf(object, "ky", config.appkey());
    eventIndex = generateIDX();
    object["idx"] = eventIndex;
    encode(object);
    return object;
}

std::string PXOQSAEvent::toJsonString() { return PXOQSAHelper::getInstance().getJson(toJsonObject()); }
