#pragma once
// What the sign-in core tells the public interface about a running sign-in,
// on the run queue. Every method has a default, so a receiver implements
// only what it relays.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MemSig.h"
#include "XloginErrInfo.h"
#include "XloginMbPhoneInfo.h"
#include "XloginUserInfo.h"
#include "core/Bytes.h"

class XloginCallbackProtocol {
public:
    virtual ~XloginCallbackProtocol() = default;
    virtual void loginSuccessSig(const std::vector<Ref<MemSig>>& /*sigs*/, const Ref<XloginUserInfo>& /*info*/,
                                 const std::optional<Bytes>& /*passwordSig*/, std::uint32_t /*tag*/) {}
    virtual void loginFailed(std::int32_t /*result*/, const Ref<XloginErrInfo>& /*errInfo*/, std::uint32_t /*tag*/) {}
    virtual void showPicture(const Bytes& /*picData*/, const std::map<std::string, std::string>& /*wordings*/,
                             std::uint32_t /*tag*/) {}
    virtual void showWebVerify(const std::string& /*url*/, std::uint32_t /*tag*/) {}
    virtual void inputSmsCode(const Ref<XloginMbPhoneInfo>& /*phone*/, std::uint32_t /*tag*/) {}
    virtual void inputSmsCodeError(const Ref<XloginErrInfo>& /*errInfo*/, std::uint32_t /*tag*/) {}
    // Quick login granted: the asking app's data for the account.
    virtual void quickLoginSuccess(std::uint32_t /*uin*/, std::uint32_t /*appid*/, const Bytes& /*data*/,
                                   std::uint32_t /*tag*/) {}
    virtual void quickLoginFailed(std::int32_t /*result*/, const Ref<XloginErrInfo>& /*errInfo*/,
                                  std::uint32_t /*tag*/) {}
    // ---- the SMS-verified sign-in ----
    virtual void inputSmsCodeBySmsVerifyLogin(std::uint16_t /*msgCnt*/, std::uint16_t /*timeout*/,
                                              const std::string& /*msg*/, std::uint32_t /*tag*/) {}
    virtual void inputSmsCodeErrorBySmsVerifyLogin(const Ref<XloginErrInfo>& /*errInfo*/, std::uint32_t /*tag*/) {}
    virtual void SmsCodeSuccessBySmsVerifyLogin(std::uint32_t /*tag*/) {}
    virtual void SmsVerifyLoginFailed(std::int32_t /*result*/, const Ref<XloginErrInfo>& /*errInfo*/,
                                      std::uint32_t /*tag*/) {}
};
