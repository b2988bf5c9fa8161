#pragma once
// What the registration flows tell their delegate. The operations of the
// v2 flow first, then the numbered steps of the first-generation flow.
// Operations that return bool are optional: the default returns false
// ("not answered") and the flow takes its fallback; the others have empty
// defaults.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class XloginErrInfo;

class XloginRegisterCallbackProtocol {
public:
    virtual ~XloginRegisterCallbackProtocol() = default;

    // 1 network, 16 refused by the server or a transfer failure, 17 an
    // unreadable answer.
    virtual void regFailed(std::int32_t /*code*/, const std::optional<std::string>& /*msg*/) {}
    virtual bool regFailedWithErrInfo(std::uint16_t /*code*/, const Ref<XloginErrInfo>& /*errInfo*/) { return false; }

    // ---- v2 ----
    virtual void regCheck_secc(bool /*available*/) {}
    virtual bool regCheck_accountFailedWithErrInfo(bool /*flag*/, const Ref<XloginErrInfo>& /*errInfo*/) {
        return false;
    }
    virtual bool regCheck_accountFailed(bool /*flag*/, std::uint8_t /*code*/, const std::optional<std::string>& /*msg*/) {
        return false;
    }
    virtual void regCheck_accountFailed(bool /*flag*/, const std::optional<std::string>& /*msg*/) {}
    virtual void regReqSmsCode_secc(const std::optional<std::string>& /*returnInfo*/) {}
    virtual void regReqSmsCode_needUpSms(const std::optional<std::string>& /*number*/,
                                         const std::optional<std::string>& /*text*/) {}
    virtual bool regReqSmsCode_needUpSmsWithJsonData(const std::optional<std::string>& /*number*/,
                                                     const std::optional<std::string>& /*text*/,
                                                     const Bytes& /*json*/) {
        return false;
    }
    virtual void regReqSmsCode_nextResentTime(std::uint16_t /*nextResend*/, std::uint16_t /*totalTimeOver*/) {}
    virtual bool regReqFailed_jumpUrl(const std::optional<std::string>& /*url*/,
                                      const std::optional<std::string>& /*msg*/) {
        return false;
    }
    virtual void regReqFailed_jumpUrl(const std::optional<std::string>& /*url*/) {}
    virtual void regCheckUpSms_secc() {}
    virtual void regCheckUpSms_notRecv(std::uint16_t /*nextCheck*/, std::uint16_t /*totalTimeOver*/) {}
    virtual void regCheckUpSms_codeFailed(const std::optional<std::string>& /*notice*/) {}
    virtual void regCheckSmsCode_secc() {}
    virtual void regCheckSmsCode_codeFailed(const std::optional<std::string>& /*notice*/) {}
    // The password is the one the caller gave for the new account; none when
    // the account was announced by a URL.
    virtual void regGetAcctount_secc(const std::string& /*account*/, const std::string& /*uin*/,
                                     const std::optional<std::string>& /*password*/) {}
    virtual void regGetAcctount_pwdFailed(const std::optional<std::string>& /*notice*/) {}
    virtual bool regPhoneNoActivation_secc(const Bytes& /*msgValidSig*/) { return false; }
    virtual void regEmailActivation_secc(const std::optional<std::string>& /*url*/) {}

    // ---- first generation ----
    virtual void regStep0_secc() {}
    virtual void regStep0_accountFailed(const std::optional<std::string>& /*notice*/, std::int32_t /*code*/) {}
    virtual void regStep1_secc(const std::optional<std::string>& /*returnInfo*/) {}
    virtual void regStep1_needPic(const Bytes& /*picture*/) {}
    virtual void regStep1_upSms(const std::optional<std::string>& /*number*/, const std::optional<std::string>& /*text*/) {}
    virtual void regStep1_jumpUrl(const std::optional<std::string>& /*url*/) {}
    virtual void regStep1_notRecvUpSms(std::uint16_t /*nextCheck*/, std::uint16_t /*totalTimeOver*/) {}
    virtual void regStep1_nextResentTime(std::uint16_t /*nextResend*/, std::uint16_t /*totalTimeOver*/) {}
    virtual void regStep2_secc() {}
    virtual void regStep2_codeFailed(const std::optional<std::string>& /*notice*/) {}
    virtual void regStep3_secc(const std::string& /*account*/, const std::optional<std::string>& /*password*/) {}
    virtual void regStep3_pwdFailed(const std::optional<std::string>& /*notice*/) {}
};
