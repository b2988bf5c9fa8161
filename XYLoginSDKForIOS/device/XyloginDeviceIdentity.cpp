/*
 * Picks the 16-byte GUID for the device and builds the secret material from which the encrypted
 * DA1 block is made. genGuid has to run first, because checkDevice only compares a digest of the
 * hardware identifier, while both SecG and DA1 mix in guid_. For the secure part,
 * generateSecGUID_SecG fills the members, setSaveSecGUIDInfoToConfig writes them to the keychain
 * per account, and generateSecGUID_DA1 reads them back into the same members. The GUID itself is
 * mirrored in the configuration store and the keychain, so either copy can restore the other.
 */
#include "device/XyloginDeviceIdentity.h"

#include <stdexcept>

#include "core/RunLoop.h"
#include "crypto/XloginTea.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "network/keychain/KeychainStore.h"
#include "store/XyloginConfigStore.h"
#include "uikit/UIDevice.h"
#include "log/XyloginLogLine.h"

namespace {
constexpr const char* kXloginGuidService = "xylogin.guid";
constexpr const char* kXloginGuidAccount = "device";
constexpr const char* kXloginSecGuidService = "xylogin.secguid";

// Turns an exception from the random source into an empty result, so callers choose between
// failing and a fallback: computedGuid falls back, generateSecGUID_DPwd fails.
std::optional<Bytes> xloginSecureRandom(std::size_t count) {
    try {
        return Crypto::randomBytes(count);
    } catch (const std::exception&) {
        XYLOGIN_LOG(Error, "secure random source failed");
        return std::nullopt;
    }
}

Bytes xloginMd5Of(const std::string& text) { return Crypto::md5(text); }

// Appends the low width bytes of value, highest byte first; bits above them are dropped. Value 1
// with width 2 gives 00 01. Width must not exceed 8, since a shift of 64 or more is undefined.
void xloginPutBE(Bytes& out, std::uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
}  // namespace

XyloginDeviceIdentityFacts XyloginDeviceIdentityFacts::current() {
    XyloginDeviceIdentityFacts facts;
    auto device = UIDevice::currentDevice();
    // atoi stops at the first dot, so "9.3.1" gives 9; text that starts with no number gives 0 and
    // takes the branch for old systems in computedGuid.
    facts.systemMajorVersion = std::atoi(device->systemVersion().c_str());
    // An empty identifier is left unset, so computedGuid moves on to a random GUID instead of
    // hashing an empty string, which would be the same on every device.
    if (!device->identifierForVendor().empty()) facts.vendorIdentifier = device->identifierForVendor();
    return facts;
}

XyloginDeviceIdentity::XyloginDeviceIdentity(XyloginConfigStore& config, XyloginDeviceIdentityFacts facts)
    : config_(config), facts_(std::move(facts)) {}

std::optional<Bytes> XyloginDeviceIdentity::storedGuidFromKeychain() {
    auto stored = KeychainStore::shared().dataForAccount(kXloginGuidService, kXloginGuidAccount);
    if (!stored || stored->empty()) return std::nullopt;
    // Only an entry of the wrong size raises bit 0x02; a missing or empty one is an ordinary first
    // run and leaves the flag alone.
    if (stored->size() != 16) {
        cReadFailFlag_ |= 0x02;
        return std::nullopt;
    }
    return stored;
}

Bytes XyloginDeviceIdentity::computedGuid(std::uint8_t& source) {
    std::optional<std::string> identifier;
    std::uint8_t identifiedSource = kGuidSrcVendor;
    // From system version 7 on, iOS no longer gives apps the real MAC address, so the vendor
    // identifier is used there and the MAC only on version 6 or lower.
    if (facts_.systemMajorVersion > 6) {
        identifier = facts_.vendorIdentifier;
    } else if (facts_.macAddress && !facts_.macAddress->empty() && *facts_.macAddress != "0:0:0:0:0:0") {
        identifier = facts_.macAddress;
        identifiedSource = kGuidSrcMac;
    }
    if (identifier) {
        cIsGetGuid_ = 1;
        source = identifiedSource;
        // MD5 brings an identifier of any length to the 16 bytes a GUID must have, and the same
        // identifier gives the same GUID again.
        return xloginMd5Of(*identifier);
    }
    cIsGetGuid_ = 0;
    source = kGuidSrcRandom;
    // Without a secure source a zero GUID is sent rather than a guessable one.
    return xloginSecureRandom(16).value_or(Bytes(16, 0));
}

// Tries the configuration, then the keychain, then a computed value. A configuration hit reports
// source 1, a keychain hit 2, and otherwise the source is 17, 19 or 20 as computedGuid decided.
void XyloginDeviceIdentity::genGuid() {
    std::optional<Bytes> candidate;
    bool fromConfig = false, fromKeychain = false;
    if (auto stored = config_.configDataForKey("GUID"); stored && stored->size() == 16) {
        candidate = stored;
        cGUIDSrc_ = kGuidSrcConfig;
        fromConfig = true;
    } else {
        // A missing or wrong-sized GUID counts as a read failure only when cIsNew() is 0. The file
        // is deleted before the GUID is set below, so the new value is not lost with it.
        if (config_.cIsNew() == 0) {
            cReadFailFlag_ |= 0x01;
            config_.deleteConfigFile();
        }
        if ((candidate = storedGuidFromKeychain())) {
            cGUIDSrc_ = kGuidSrcKeychain;
            fromKeychain = true;
        }
    }
    std::uint8_t computedSource = 0;
    // Runs even when a stored GUID was found, because it also sets cIsGetGuid_ and supplies the
    // value for the cIsDiff_ comparison. The stored GUID still wins, which keeps it stable when
    // the identifier changes.
    Bytes computed = computedGuid(computedSource);
    if (candidate) {
        cIsDiff_ = *candidate != computed ? 1 : 0;
        guid_ = *candidate;
    } else {
        cIsDiff_ = 1;
        guid_ = computed;
        cGUIDSrc_ = computedSource;
    }
    // Writes back to each place the GUID did not come from. A configuration hit refreshes the
    // keychain, a keychain hit refreshes the configuration, and a computed GUID goes to both.
    if (!fromConfig) config_.setConfigData("GUID", guid_);
    if (!fromKeychain) KeychainStore::shared().setData(guid_, kXloginGuidService, kXloginGuidAccount);
}

void XyloginDeviceIdentity::checkDevice() {
    cDevChgFlag_ = 0;
    std::optional<Bytes> stored = config_.configDataForKey("DEVID");
    std::string identifier =
        (facts_.systemMajorVersion > 6 ? facts_.vendorIdentifier : facts_.macAddress).value_or(std::string());
    Bytes digest = xloginMd5Of(identifier);
    // With no stored digest there is nothing to compare, so a first run raises no flag. The new
    // digest is stored afterwards in either case, so a change shows up in one check and not again
    // in the next.
    if (stored && *stored != digest) cDevChgFlag_ |= 0x08;
    config_.setConfigData("DEVID", digest);
}

std::string XyloginDeviceIdentity::guidForReport() const {
    // The explicit length matters: a GUID is binary and may hold zero bytes, which would end a C
    // string early.
    return base64Encode(std::string_view(reinterpret_cast<const char*>(guid_.data()), guid_.size()));
}

std::optional<Bytes> XyloginDeviceIdentity::generateSecGUID_DPwd() {
    auto pwd = xloginSecureRandom(16);
    if (pwd) devPwd_ = *pwd;
    return pwd;
}

// Each successful call draws a new device password, so the same salt gives a different G every
// time. With a 16-byte GUID and the longest salt, the hash covers 16 + 16 + 480 = 512 bytes.
std::optional<Bytes> XyloginDeviceIdentity::generateSecGUID_SecG(const Bytes& salt, const Bytes& randSeed) {
    if (salt.size() > kSecGuidSaltMax) {
        XYLOGIN_LOG(Error, "SecGUID salt too long: %zu", salt.size());
        return std::nullopt;
    }
    if (!generateSecGUID_DPwd()) return std::nullopt;
    salt_ = salt;
    randSeed_ = randSeed;
    std::string input;
    input.append(guid_.begin(), guid_.end());
    input.append(devPwd_.begin(), devPwd_.end());
    input.append(salt_.begin(), salt_.end());
    secG_ = xloginMd5Of(input);
    // The device password and G are secrets: lengths only.
    XYLOGIN_LOG(Trace, "DevPwdLen=%zu SaltLen=%zu RandSeedLen=%zu SecGLen=%zu", devPwd_.size(), salt_.size(),
               randSeed_.size(), secG_.size());
    return secG_;
}

// Keys are the part name, a dot and the account number, such as "DPwd.12345", so accounts do not
// overwrite each other. secGuidPart must build the same key.
bool XyloginDeviceIdentity::saveSecGuidPart(const char* part, std::uint32_t account, const Bytes& value) {
    return KeychainStore::shared().setData(value, kXloginSecGuidService, std::string(part) + "." + std::to_string(account));
}

std::optional<Bytes> XyloginDeviceIdentity::secGuidPart(const char* part, std::uint32_t account) const {
    return KeychainStore::shared().dataForAccount(kXloginSecGuidService, std::string(part) + "." + std::to_string(account));
}

bool XyloginDeviceIdentity::setSaveSecGUIDInfoToConfig(std::uint32_t account) {
    if (secG_.empty() || devPwd_.empty() || randSeed_.empty()) {
        XYLOGIN_LOG(Info, "SecGUID nil, G=%zu, DPwd=%zu, Seed=%zu", secG_.size(), devPwd_.size(), randSeed_.size());
        return false;
    }
    XYLOGIN_LOG(Trace, "uin=%u, DPwdLen=%zu, RandSeedLen=%zu GLen=%zu", account, devPwd_.size(), randSeed_.size(),
               secG_.size());
    // Stops at the first failed write, so false can leave some parts already replaced.
    return saveSecGuidPart("DPwd", account, devPwd_) && saveSecGuidPart("RandSeed", account, randSeed_) &&
           saveSecGuidPart("G", account, secG_);
}

// Replaces only the stored seed and leaves randSeed_ as it was; generateSecGUID_DA1 picks the new
// one up from the keychain. The length is not checked until then, when it must be 8.
bool XyloginDeviceIdentity::setSaveRandSeedToConfig(const std::optional<Bytes>& randSeed, std::uint32_t account) {
    if (!randSeed) {
        XYLOGIN_LOG(Info, "sRandSeed nil, Seed=%zu", randSeed_.size());
        return false;
    }
    XYLOGIN_LOG(Trace, "uin=%u, RandSeedLen=%zu", account, randSeed->size());
    return saveSecGuidPart("RandSeed", account, *randSeed);
}

std::optional<Bytes> XyloginDeviceIdentity::generateSecGUID_DA1(std::uint32_t account, std::uint32_t appId,
                                                                std::uint32_t subAppId, std::int32_t diffTime) {
    auto g = secGuidPart("G", account);
    auto pwd = secGuidPart("DPwd", account);
    auto seed = secGuidPart("RandSeed", account);
    // The members are overwritten before the check, so a missing part leaves its member empty
    // rather than holding another account's secret.
    secG_ = g.value_or(Bytes{});
    devPwd_ = pwd.value_or(Bytes{});
    randSeed_ = seed.value_or(Bytes{});
    if (!g || !pwd || !seed) {
        XYLOGIN_LOG(Info, "SecGUID nil, G=%zu, DPwd=%zu, Seed=%zu", secG_.size(), devPwd_.size(), randSeed_.size());
        return std::nullopt;
    }
    if (devPwd_.size() != 16 || randSeed_.size() != 8 || secG_.size() != 16 || guid_.size() != 16) {
        XYLOGIN_LOG(Error, "SecGUID data error, DPwdLen=%zu, RandSeedLen=%zu, SecGLen=%zu", devPwd_.size(),
                   randSeed_.size(), secG_.size());
        return std::nullopt;
    }
    // Field order and widths are fixed: 2 + 8 + 16 + 16 + 4 + 4 + 4 + 8 = 62 bytes, which is
    // kDa1PlainSize. The size checks above keep the total constant.
    Bytes plain;
    plain.reserve(kDa1PlainSize);
    xloginPutBE(plain, 1, 2);
    xloginPutBE(plain, account, 8);
    plain.insert(plain.end(), guid_.begin(), guid_.end());
    plain.insert(plain.end(), devPwd_.begin(), devPwd_.end());
    xloginPutBE(plain, appId, 4);
    xloginPutBE(plain, subAppId, 4);
    // The offset is added in 64 bits, and only the sum is cut to the 4 bytes the block has for it.
    auto now = static_cast<std::int64_t>(RunLoop::main().now()) + diffTime;
    xloginPutBE(plain, static_cast<std::uint32_t>(now), 4);
    plain.insert(plain.end(), randSeed_.begin(), randSeed_.end());
    Bytes cipher = teaEncryptBytes(plain, secG_);
    XYLOGIN_LOG(Trace, "Gen DeviceA1 len = %zu", cipher.size());
    if (cipher.empty()) return std::nullopt;
    return cipher;
}

void XyloginDeviceIdentity::resetSecGUIDParam() { XYLOGIN_LOG(Info, "resetSecGUIDParam"); }
