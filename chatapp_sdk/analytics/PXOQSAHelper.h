#pragma once
// What the analytics events say about the device, the network and the user:
// the environment record (built once), the user record (kept up to date by
// day and app version), JSON text, and the online enable flag that remote
// configuration can turn off. Also the packing routines of the uploader.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/PXOQSAEnv.h"
#include "analytics/PXOQSAUser.h"
#include "core/Bytes.h"
#include "core/ValueFwd.h"

class PXOQSAHelper {
public:
    static PXOQSAHelper& getInstance();

    const PXOQSAEnv& getEnv() const { return *env_; }
    PXOQSAEnv& getEnv() { return *env_; }
    // The user record, brought up to date (a new day makes type 1, a new app
    // version adds 2) and saved when it changed; nullopt when the store has
    // none to give.
    std::optional<PXOQSAUser> getUser();
    // The Wi-Fi details the session event carries. The network's name and
    // its access point's address are never read: both say "Not Found".
    std::string fetchSSIDInfo() const;
    bool checkQSAEnable() const;
    bool QSAEnableFlag() const { return enableFlag_; }
    void setQSAEnableFlag(bool on) { enableFlag_ = on; }
    // Compact UTF-8 JSON text; empty text when the value cannot be written.
    std::string getJson(const Value& value) const;

    // The link-layer address is never read: always the empty text.
    static std::string getMacAddress();
    static std::string getNetworkType();
    static bool isWiFiAvailable();
    static std::optional<std::string> md5encrypt(const std::string& text);
    static std::uint64_t currentIndex();
    static void setCurrentIndex(std::uint64_t index);

    // Upload packing (see PXOQSASocket).
    static int GZip(std::string_view data, Bytes* out);
    static int GUnzip(std::string_view data, Bytes* out);
    // RC4 under the deployment's collector key; false when none is set.
    static bool ChiperRC4(Bytes& data);
    static std::string rc4Key();

    // A fresh environment and no user record (tests).
    void resetForTesting();

private:
    PXOQSAHelper();
    static std::unique_ptr<PXOQSAEnv> buildEnv();

    std::unique_ptr<PXOQSAEnv> env_;
    std::mutex userMutex_;
    std::optional<PXOQSAUser> user_;
    std::atomic<bool> enableFlag_{false};
};
