#pragma once
// What the account-login library tells the application about a running
// login, always on the main thread. Every method has an empty default body.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

class MemSig;
class XloginUserInfo;
class XloginErrInfo;
class XloginMbPhoneInfo;

class XloginCallbackProtocol_v2 {
public:
    virtual ~XloginCallbackProtocol_v2() = default;

    virtual void loginSuccessSig_v2(const std::string& /*account*/, const std::vector<Ref<MemSig>>& /*sigs*/,
                                    const Ref<XloginUserInfo>& /*baseInfo*/, std::int64_t /*tag*/) {}
    virtual void loginFailed_v2(const std::string& /*account*/, std::int32_t /*result*/,
                                const Ref<XloginErrInfo>& /*errInfo*/, std::int64_t /*tag*/) {}
    // A picture code (captcha) must be typed before the login goes on.
    virtual void showPicture_v2(const std::string& /*account*/, const Bytes& /*picData*/,
                                const std::string& /*wording*/, std::int64_t /*tag*/) {}
    virtual void quickLoginEnd_v2(const std::string& /*account*/, const std::string& /*url*/, std::int64_t /*tag*/) {}
    virtual void quickLoginFailed_v2(const std::string& /*account*/, std::int32_t /*result*/,
                                     const Ref<XloginErrInfo>& /*errInfo*/, std::int64_t /*tag*/) {}
    virtual void inputPassword_v2(const std::string& /*account*/, const std::string& /*accountName*/,
                                  std::int64_t /*tag*/) {}
    virtual void inputSmsCode_v2(const std::string& /*account*/, const Ref<XloginMbPhoneInfo>& /*phoneInfo*/,
                                 std::int64_t /*tag*/) {}
    virtual void inputSmsCodeError_v2(const std::string& /*account*/, const Ref<XloginErrInfo>& /*errInfo*/,
                                      std::int64_t /*tag*/) {}
    virtual void showWebVerify(const std::string& /*account*/, const std::string& /*url*/, std::int64_t /*tag*/) {}
    virtual void inputSmsCodeBySmsVerifyLogin_V2(const std::string& /*account*/, std::uint16_t /*msgCnt*/,
                                                 std::uint16_t /*timeout*/, const std::string& /*msg*/,
                                                 std::int64_t /*tag*/) {}
    virtual void inputSmsCodeErrorBySmsVerifyLogin_V2(const std::string& /*account*/,
                                                      const Ref<XloginErrInfo>& /*errInfo*/, std::int64_t /*tag*/) {}
    virtual void SmsVerifyLoginFailed_v2(const std::string& /*account*/, std::int32_t /*result*/,
                                         const Ref<XloginErrInfo>& /*errInfo*/, std::int64_t /*tag*/) {}
    virtual void SmsCodeSuccessBySmsVerifyLogin_V2(const std::string& /*account*/, std::int64_t /*tag*/) {}
};
