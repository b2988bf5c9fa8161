#pragma once
// The device GUID the library sends with every request, where it came from,
// whether the device changed, and the secure-GUID material (device password,
// secure GUID G, random seed) behind the encrypted device block DA1.
//
// The GUID is kept in the configuration file and in the keychain stand-in of
// this install; it is never published on a pasteboard shared with other apps.
// The secure-GUID secrets are kept in the keychain stand-in, not in the
// configuration file.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"

class XyloginConfigStore;

// What the GUID is computed from; filled from the platform by default.
struct XyloginDeviceIdentityFacts {
    int systemMajorVersion = 0;
    std::optional<std::string> vendorIdentifier;
    std::optional<std::string> macAddress;
    static XyloginDeviceIdentityFacts current();
};

class XyloginDeviceIdentity {
public:
    static constexpr std::uint8_t kGuidSrcConfig = 1;
    static constexpr std::uint8_t kGuidSrcKeychain = 2;
    static constexpr std::uint8_t kGuidSrcMac = 17;
    static constexpr std::uint8_t kGuidSrcVendor = 19;
    static constexpr std::uint8_t kGuidSrcRandom = 20;
    static constexpr std::size_t kSecGuidSaltMax = 480;
    static constexpr std::size_t kDa1PlainSize = 62;

    XyloginDeviceIdentity(XyloginConfigStore& config, XyloginDeviceIdentityFacts facts);

    // Chooses the GUID at set-up; then checks whether the device changed.
    void genGuid();
    void checkDevice();

    const Bytes& guid() const { return guid_; }
    void setGuid(Bytes guid) { guid_ = std::move(guid); }
    std::uint8_t cIsDiff() const { return cIsDiff_; }
    std::uint8_t cIsGetGuid() const { return cIsGetGuid_; }
    std::uint8_t cGUIDSrc() const { return cGUIDSrc_; }
    std::uint8_t cReadFailFlag() const { return cReadFailFlag_; }
    void addReadFailFlag(std::uint8_t bits) { cReadFailFlag_ |= bits; }
    std::uint8_t cDevChgFlag() const { return cDevChgFlag_; }

    // Standard Base64 of the GUID (24 characters).
    std::string guidForReport() const;

    // Secure GUID. Random values come from the secure source; none when it fails.
    std::optional<Bytes> generateSecGUID_DPwd();
    // SecG = MD5(GUID, DevPwd, salt); none for a salt over 480 bytes.
    std::optional<Bytes> generateSecGUID_SecG(const Bytes& salt, const Bytes& randSeed);
    bool setSaveSecGUIDInfoToConfig(std::uint32_t account);
    bool setSaveRandSeedToConfig(const std::optional<Bytes>& randSeed, std::uint32_t account);
    // The 72-byte cipher of the DA1 block under the account's SecG; none when
    // any part is missing or malformed.
    std::optional<Bytes> generateSecGUID_DA1(std::uint32_t account, std::uint32_t appId, std::uint32_t subAppId,
                                             std::int32_t diffTime);
    void resetSecGUIDParam();

    const Bytes& salt() const { return salt_; }
    const Bytes& devPwd() const { return devPwd_; }
    const Bytes& secG() const { return secG_; }
    const Bytes& randSeed() const { return randSeed_; }

private:
    std::optional<Bytes> storedGuidFromKeychain();
    Bytes computedGuid(std::uint8_t& source);
    bool saveSecGuidPart(const char* part, std::uint32_t account, const Bytes& value);
    std::optional<Bytes> secGuidPart(const char* part, std::uint32_t account) const;

    XyloginConfigStore& config_;
    XyloginDeviceIdentityFacts facts_;
    Bytes guid_;
    std::uint8_t cIsDiff_ = 0, cIsGetGuid_ = 0, cGUIDSrc_ = 0, cReadFailFlag_ = 0, cDevChgFlag_ = 0;
    Bytes salt_, devPwd_, secG_, randSeed_;
};
