#pragma once
// Facts of the device, the network and the host app that the library sends
// with its requests: model, system, addresses, network state, bundle facts,
// web domains asked for with a sign-in, and the ECDH keys of the session.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"

class XyloginDeviceFacts {
public:
    static constexpr const char* kSdkVersion = "5.3.4.1553";
    static constexpr const char* kBuildTime = "May 18 2016 19:45:40";
    static constexpr std::uint32_t kBigVersion = 5;
    static constexpr std::size_t kMaxAddresses = 32;
    static constexpr std::size_t kMaxDomains = 20;

    // Gathers the facts that are read once at set-up.
    XyloginDeviceFacts();

    // Device model text for a machine name ("iPhone3,3" → "iPhone 4").
    static std::string deviceModelForMachine(const std::string& machine);
    // True for the oldest models, on which the file log is switched off.
    static bool isLowDevice(const std::string& machine);

    // 2 on Wi-Fi, 1 otherwise.
    static std::uint32_t xyloginNetState();
    static std::string xyloginCrtCarrierName();
    // The current Wi-Fi network's BSSID; none where the platform tells none.
    static std::optional<std::string> getWifiBSSIDInfo();

    // Host bundle facts, read on every call; values cut to their last 32 characters.
    static std::string appBundleShortVersionString();
    static std::optional<std::string> appBundleVersion();
    static std::string appMainBundleIndentify();
    static std::optional<std::string> appDisplayName();

    // "86-138..." → "138...", "852-9..." → "008529...", no dash → unchanged;
    // none for a text over 49 characters.
    static std::optional<std::string> PhoneNoConvert(const std::string& phone);

    // Web domains: bit 0 asks for the pskey, bit 1 for the pt4token.
    void addDomain(const std::optional<std::string>& domain, std::uint32_t flag);
    void RemoveDomainList() { domainDict_.clear(); }
    void RemovePskeyDomainList();
    void RemovePt4TokenDomainList();
    const std::map<std::string, std::uint32_t>& domainDict() const { return domainDict_; }

    // Keeps the first keys given; later calls change nothing.
    void setECDHShareKey(const Bytes& shareKey, const Bytes& pubKey);
    void enableECDH() { dwEcdhSvrEnable_ = 1; }
    void disableECDH() { dwEcdhSvrEnable_ = 0; }
    const Bytes& ecdhShareKey() const { return ecdhShareKey_; }
    const Bytes& ecdhCliPubKey() const { return ecdhCliPubKey_; }
    std::uint32_t dwEcdhSvrEnable() const { return dwEcdhSvrEnable_; }

    const std::string& devType() const { return devType_; }
    const std::string& iosVer() const { return iosVer_; }
    const std::string& devName() const { return devName_; }
    const std::string& osName() const { return osName_; }
    const std::string& machine() const { return machine_; }
    const std::string& ipStr() const { return ipStr_; }
    std::uint32_t clientIp() const { return clientIp_; }
    const std::vector<std::string>& ipNames() const { return ipNames_; }
    const Bytes& sVendorID() const { return sVendorID_; }
    const Bytes& sMacInfo() const { return sMacInfo_; }

private:
    void GetIPAddresses();
    void InitDevInfo();
    void removeDomainBit(std::uint32_t bit);

    std::string devType_, iosVer_, devName_, osName_, machine_, ipStr_;
    std::uint32_t clientIp_ = 0;
    std::vector<std::string> ifNames_, ipNames_;
    std::vector<std::uint32_t> ipAddrs_;
    Bytes sVendorID_, sMacInfo_;
    std::map<std::string, std::uint32_t> domainDict_;
    Bytes ecdhShareKey_, ecdhCliPubKey_;
    std::uint32_t dwEcdhSvrEnable_ = 0;
};
