#pragma once
// The stored half of the library's shared platform state: device facts,
// configuration store, device identity, the "Ksid" store and the stored
// tickets, set up once in
// a fixed order. The set-up hands the device GUID, its flags and the ksid to
// the wire layer's shared object, which the request codecs read.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "MemSig.h"
#include "core/Bytes.h"
#include "device/XyloginDeviceFacts.h"
#include "device/XyloginDeviceIdentity.h"
#include "keychain/XyloginKsidStore.h"
#include "store/XyloginConfigStore.h"
#include "store/XyloginSigFile.h"

// The SMS-verify sign-in that a registration reply announced.
struct XyloginSmsVerifyLogin {
    std::uint8_t cSmsVerifyLoginFlag = 0;
    std::optional<std::string> SmsVerifyLoginPhone;
    std::optional<std::string> SmsVerifyLoginCountry;
    std::uint64_t ddwSmsVerifyLoginUin = 0;
    std::uint64_t ddwSmsVerifyLoginMUin = 0;
    Bytes mVerifyLoginPassWordMd5;
};

// QR-code login state: the current code's ticket, whether the server asked
// for the A1 ticket, and the A1 key of a scanned confirmation.
struct XyloginQrState {
    Bytes qrSig;
    std::uint8_t needWta1 = 0;
    Bytes scan_A1Key;
};

// A secure-GUID negotiation prepared for a sign-in process (flag 1, the process tag).
struct XyloginSecGuidPending {
    std::uint32_t dwSecGUIDFlag = 0;
    std::uint32_t dwSecGUIDTag = 0;
};

class XyloginPlatformData {
public:
    // Made on first use (once, from any thread).
    static XyloginPlatformData& shared();
    // Tests start each case from a fresh set-up.
    static void resetShared();

    explicit XyloginPlatformData(XyloginDeviceIdentityFacts identityFacts = XyloginDeviceIdentityFacts::current());

    XyloginDeviceFacts& facts() { return facts_; }
    XyloginConfigStore& config() { return config_; }
    XyloginDeviceIdentity& identity() { return identity_; }
    XyloginKsidStore& ksidStore() { return ksidStore_; }
    XyloginSigFile& sigFile() { return sigFile_; }
    XyloginSmsVerifyLogin& smsVerifyLogin() { return smsVerifyLogin_; }
    XyloginQrState& qrState() { return qrState_; }
    XyloginSecGuidPending& secGuidPending() { return secGuidPending_; }
    // The device ticket of the last sign-in; kept in memory only.
    Ref<MemSig>& deviceSig() { return deviceSig_; }
    // Guards the ticket tree and the name table: the run queue writes them
    // and the stored-ticket queries read them from the caller's thread.
    std::recursive_mutex& tablesMutex() { return tablesMutex_; }

    // The account's ksid, else the device's; none when neither exists.
    std::optional<Bytes> ksidForUser(const std::string& account) const;
    // Switches the file log off on the oldest models; true when it did.
    bool closeLowIOSDevLog(const std::string& machine);

private:
    void publishToWire();

    XyloginDeviceFacts facts_;
    XyloginConfigStore config_;
    XyloginDeviceIdentity identity_;
    XyloginKsidStore ksidStore_;
    XyloginSigFile sigFile_;
    XyloginSmsVerifyLogin smsVerifyLogin_;
    XyloginQrState qrState_;
    XyloginSecGuidPending secGuidPending_;
    Ref<MemSig> deviceSig_;
    std::recursive_mutex tablesMutex_;
};
