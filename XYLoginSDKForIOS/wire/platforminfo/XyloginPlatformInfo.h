#pragma once
// The library-wide shared object of device facts and stored settings that
// the TLV codecs, the engines and the server lists read. This build holds
// the facts the wire layer needs; the sign-in layer fills the rest.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Bytes.h"

class RemortServerList;

class XyloginPlatformInfo {
public:
    // The shared object; made on first use (ensureSharedPlatformInfo).
    static XyloginPlatformInfo& shared();
    // Tests start each case from fresh facts.
    static void resetShared();

    // Path of a file of that name in the library's data folder
    // (Library/XyloginConf), creating the folder.
    static std::string dataSafeFilePathWithName(const std::string& name);

    // ---- library and app facts ----
    std::uint32_t xyloginBigVer = 5;
    std::string xyloginIosSdkVer = "1.5.0";
    std::uint32_t dwMyVer = 0x0105;
    std::string appMainBundleIndentify = "com.orvyn.companion";
    std::string appBundleShortVersionString = "1.0";
    std::uint32_t lang = 2052;

    // ---- device facts ----
    std::string osName = "iOS";
    std::string iosVer = "7.0";
    std::string devName = "iPhone";
    std::string devType = "iPhone";
    std::string crtCarrierName;
    Bytes guid;
    std::uint8_t cIsNew = 0, cIsGetGuid = 1, cIsDiff = 0, cGUIDSrc = 1, cReadFailFlag = 0, cDevChgFlag = 0;
    Bytes sMacInfo;
    Bytes sVendorID;
    std::uint8_t cCanWebVerify = 0;
    // 2 Wi-Fi, 1 cellular, other values no usable network.
    std::int32_t netState = 2;
    std::optional<std::string> wifiBssid;
    std::optional<std::string> wifiSsid;

    // ---- exchange state ----
    Bytes ecdhShareKey;
    Bytes ecdhCliPubKey;
    std::int32_t dwDiffTime = 0;
    std::uint32_t dwClientIP = 0;
    std::uint64_t ddwRandSalt = 0;
    std::uint64_t ddwSmsVerifyLoginMUin = 0;
    void setDwDiffTime(std::int32_t seconds) { dwDiffTime = seconds; }
    void setDwClientIP(std::uint32_t address) { dwClientIP = address; }
    void setDdwRandSalt(std::uint64_t salt) { ddwRandSalt = salt; }
    void setDdwSmsVerifyLoginMUin(std::uint64_t uin) { ddwSmsVerifyLoginMUin = uin; }

    // The ksid of the account, else the device's; empty when none.
    Bytes ksidForUser(const std::string& account) const;
    void setKsid(const std::string& account, Bytes ksid);

    // Validity times per signature type (configuration dictionary).
    std::uint32_t sigVailidateBySigType(std::uint16_t type) const;
    void setSigVailidateTime(std::uint32_t time, std::uint16_t type);
    // Writes the configuration dictionary to its file, atomically.
    bool writeSigTimeToFile() const;
    static std::string configurationFilePath();

    // The server lists; made on first use.
    RemortServerList& stServerinfo();

private:
    XyloginPlatformInfo();

public:
    ~XyloginPlatformInfo();

private:

    mutable std::mutex mutex_;
    std::map<std::string, Bytes> ksids_;
    std::map<std::uint16_t, std::uint32_t> sigValidity_;
    std::shared_ptr<RemortServerList> serverList_;
};

// Makes sure the shared platform object exists (once, from any thread).
void ensureSharedPlatformInfo();
