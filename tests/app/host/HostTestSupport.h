#pragma once
// What the host tests share: a clean application, screen, settings, session,
// login wrapper and toast centre before every test, the login app ids in the
// deployment settings, and a login library that records what the wrapper asks of
// it and answers from scripted values.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "XloginSdk_v2.h"

namespace hosttest {

inline constexpr std::uint32_t kLoginAppId = 716027609;
inline constexpr const char* kOpenAppId = "101213736";

// One call the wrapper made: the operation and its arguments as texts.
struct SdkCall {
    std::string name;
    std::vector<std::string> args;
};

class RecordingLoginSdk : public XloginSdk_v2 {
public:
    RecordingLoginSdk() : XloginSdk_v2("1.0.0.0") {}

    // Scripted answers.
    std::optional<std::string> lastUser;
    bool passwordSig = false;
    std::vector<Ref<MemSig>> storedSigs;
    bool needPassword = true;
    bool sigValid = false;
    Ref<XloginUserInfo> basicInfo;
    std::int32_t loginResult = 0;
    std::int32_t exchangeResult = 0;
    bool quickLoginPossible = false;
    std::int32_t quickResult = 0;
    std::int32_t quickAction = 1;
    std::uint64_t quickUin = 0;

    std::vector<SdkCall> calls;
    std::vector<SdkCall> callsNamed(const std::string& name) const;
    // The password of the last login start.
    XloginPassword lastPassword;

    void setLogLevel(std::int32_t level) override;
    void setFaceImgType(std::uint16_t type) override;
    std::optional<std::string> lastLoginUser() override;
    bool hasPasswordSig_v2(const std::string& account) override;
    void clearPasswordSig_v2(const std::string& account) override;
    bool clearUserLoginData_v2(const std::string& account) override;
    std::vector<Ref<MemSig>> getMemUserSig_v2(const std::string& account, std::uint32_t appid,
                                              std::uint32_t sigBitmap) override;
    bool isNeedLoginWithPasswd_v2(const std::string& account, std::uint32_t appid) override;
    bool checkLocalSigValid_v2(const std::string& account, std::uint32_t appid, std::uint32_t sigType) override;
    Ref<XloginUserInfo> getBasicUserInfo_v2(const std::string& account) override;
    std::int32_t getUserSigAndBasicInfoByLogin_v2(const std::string& account, std::uint32_t appid,
                                                  std::uint32_t sigBitmap, const XloginPassword& password,
                                                  std::int32_t loginFlag,
                                                  Weak<XloginCallbackProtocol_v2> delegate) override;
    std::int32_t getUserSigAndBasicInfoByExchage_v2(const std::string& account, std::uint32_t appid,
                                                    std::uint32_t sigBitmap,
                                                    Weak<XloginCallbackProtocol_v2> delegate) override;
    void refreshPictureData_v2(Weak<XloginCallbackProtocol_v2> delegate) override;
    void checkPictureAndLogin_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate) override;
    bool resetLoginProcess_v2(std::int64_t tag) override;
    bool canQuickLogin_v2(const std::string& scheme) override;
    bool quickLogin_v2(std::uint32_t appid, std::uint32_t subAppid, const std::string& scheme) override;
    std::int32_t quickLoginResult_v2(const NSURL& url, std::int32_t& outAction, std::uint64_t& outUin) override;

private:
    void record(std::string name, std::vector<std::string> args = {});
};

// The login app ids of the host in the deployment settings (call in SetUp:
// other resets reload the settings).
void useHostSettings();

// Makes the login wrapper create a RecordingLoginSdk; returns a handle that
// is filled once the wrapper created it.
std::shared_ptr<Ref<RecordingLoginSdk>> useRecordingSdk();

// A ticket record.
Ref<MemSig> sig(const std::string& name, Bytes bytes = {0x01});

}  // namespace hosttest
