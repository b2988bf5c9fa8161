#pragma once
// The library's configuration dictionary (file "xylogin_config_file") with
// the per-account values kept in it, and the user-login-info file
// ("userLoginInfo"): last user and per-account login dates. Each setter
// writes the whole file. Callers keep all changes on the library's serial
// queue; the store has no lock of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/ValueFwd.h"

class XyloginConfigStore {
public:
    // Loads both files; a missing or unreadable configuration file starts
    // empty and marks the store new.
    XyloginConfigStore();
    ~XyloginConfigStore();

    // 1 when no configuration file could be loaded at start.
    std::uint8_t cIsNew() const { return cIsNew_; }
    const std::string& filePath() const { return filePath_; }

    // Raw entries holding bytes.
    std::optional<Bytes> configDataForKey(const std::string& key) const;
    // Stores and writes the file atomically; false when the write failed.
    bool setConfigData(const std::string& key, const Bytes& value);
    // Bytes of an entry of an inner dictionary ("XyloginUserPwdSig" → "%u").
    std::optional<Bytes> innerData(const std::string& dictKey, const std::string& entryKey) const;
    // Stores without writing; writeConfigFile() makes it last.
    void setInnerData(const std::string& dictKey, const std::string& entryKey, const Bytes& value);
    void removeInner(const std::string& dictKey, const std::string& entryKey);
    bool hasDictionary(const std::string& dictKey) const;
    bool writeConfigFile(bool atomically = true) const;
    // Removes the file; the dictionary stays in memory.
    void deleteConfigFile() const;

    // Remembered password signatures (already encrypted by their caller).
    bool setSavePwdSigToConfig(const Bytes& pwdSig, const std::optional<Bytes>& noPicSig, std::uint32_t account);
    std::optional<Bytes> pwdSigUser(std::uint32_t account) const;
    std::optional<Bytes> noPicSigUser(std::uint32_t account) const;
    void clearPwdSigUser(std::uint32_t account);

    // The ksid kept for one account; none when absent.
    bool setKsidToConfig(const Bytes& ksid, const std::string& account);
    std::optional<Bytes> ksidForAccount(const std::string& account) const;

    // Account names (name → account number text).
    std::map<std::string, std::string> nameDictionary();
    bool setNameToConfig(const std::string& name, std::uint32_t uin);
    void clearNameToUin(const std::string& name);
    // True when the account text is a name rather than an account number.
    static bool isPlatNameAccount(const std::string& account);

    // No-password flags: 1 the account signs in with a password, 0 without.
    bool setNoPwdFlagToConfig(std::uint32_t flag, const std::string& account);
    std::uint32_t getNoPwdFlagForUser(const std::string& account);

    // Validity times per signature type; the setter does not write the file.
    bool setSigVailidateTime(std::uint32_t time, std::uint32_t type);
    bool writeSigTimeToFile() const;
    std::uint32_t sigVailidateBySigType(std::uint32_t type) const;

    // Last login record.
    bool resetLastLoginInfo(const std::string& sdkVer, const std::string& appVer);
    std::uint32_t lastLoginTime() const;
    std::string lastLoginSdkVer() const;
    std::string lastLoginAppVer() const;

    // User-login-info file.
    void setLastLoginUserAccount(const std::string& account);
    std::optional<std::string> lastLoginUserAccount() const;
    std::vector<std::string> loginUserList() const;

private:
    std::optional<std::string> resolveAccount(const std::string& account);
    std::string innerText(const std::string& dictKey, const std::string& entryKey) const;

    std::string filePath_;
    std::string loginFilePath_;
    std::uint8_t cIsNew_ = 0;
    std::unique_ptr<Value> xyloginConfigDic_;
    std::unique_ptr<Value> userLoginInfo_;
};
