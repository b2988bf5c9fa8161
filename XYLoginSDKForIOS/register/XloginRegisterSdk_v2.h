#pragma once
// Account registration by a phone number (or an e-mail address or another
// account text) proved by SMS: account check (0x7), phone (0xa), the
// upstream-SMS check (0x3) or the SMS code (0x5), a new code (0x4), and the
// account with its password (0x6). Each step is started by the caller
// after the previous step's callback. Also obtains the account of a phone
// verified by SMS for the SMS-verified sign-in. After a key-agreement
// refusal (180) the step is repeated once in the other form.
#include <cstdint>
#include <optional>
#include <string>

#include "register/XloginRegisterFlow.h"
#include "transfer/XloginTranCallbackProtocol.h"

class NSURL;

class XloginRegisterSdk_v2 : public XloginRegisterFlow, public XloginTranCallbackProtocol {
public:
    XloginRegisterSdk_v2(int country, int language, std::uint32_t appid, Weak<XloginRegisterCallbackProtocol> delegate);
    ~XloginRegisterSdk_v2() override;

    void setAppUrl(const std::optional<std::string>& url) { regAppUrl_ = url; }
    void setUserNick(const std::optional<std::string>& nick) { regUserNick_ = nick; }
    void setRegDevLockFlag(std::uint32_t flag);
    void resetRegProcess() override;
    static bool checkEmailFormat(const std::string& text);

    // 0 sent (one callback follows); 6 refused by the state (or a missing
    // token, which is also reported); 17 not encodable; 18 a malformed
    // e-mail address; otherwise the transfer front's refusal (also reported).
    std::int32_t registerCheckAccount(const std::string& account, int type);
    std::int32_t registerSubmitPhoneNo(const std::string& phone, const std::string& appName, const std::string& appVer,
                                       const std::optional<std::string>& verifyCodeSig);
    std::int32_t registerSubmitPhoneNo(const std::string& phone, const std::string& appName, const std::string& appVer) {
        return registerSubmitPhoneNo(phone, appName, appVer, std::nullopt);
    }
    std::int32_t registerCheckUpSmsState(const std::string& phone);
    std::int32_t registerResendSms();
    std::int32_t registerSubmitSmsCode(const std::string& code);
    std::int32_t registerGetAccount(const std::string& password, int type);
    std::int32_t registerGetAccount(const std::string& password) {
        return registerGetAccount(password, static_cast<int>(context_.regType));
    }
    std::int32_t registerGetSmsVerifyLoginAccount(std::uint32_t subAppid);
    // The e-mail activation link: YES when it names the e-mail registration
    // just made; the delegate hears the account number the server returned
    // (a link naming another is refused) and never the password.
    bool registerEmailHandleOpenURL(const NSURL& url);

    std::uint16_t retryTimes() const { return retryTimes_; }

    void tranSuccessWithData(const Bytes& data) override;
    void tranFailed(int result, const std::optional<std::string>& msg) override;

private:
    // Repeats the step of the command in flight after a key-agreement refusal.
    std::int32_t repeatStep(std::uint16_t cmd);
    void handleAnswer(RegisterCmd& command);
    void jump(RegisterCmd& command);
    void upstreamSms(RegisterCmd& command);
    void newAccount(RegisterCmd& command);
    void accountCheckAnswered(RegisterCmd& command);

    std::optional<std::string> regAppUrl_, regUserNick_, regVerifyCodeSig_;
    std::uint32_t dwAutoOpenDevLockFlag_ = 0;
    std::uint16_t retryTimes_ = 0;
    std::string retryAccount_, retryPhoneNo_, retryAppName_, retryAppVer_, retrySmsCode_, retryUserPwd_;
    int retryType_ = 0;
    // Whether the command 0x6 in flight asks for the SMS-verified account.
    bool smsVerifyAccountPending_ = false;
};
