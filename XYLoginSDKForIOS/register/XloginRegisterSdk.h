#pragma once
// The first-generation registration flow: the same conversation as the v2
// flow with registration version 0, command 0x1 for the phone, a picture
// code step (0x2), numbered step callbacks, no repeat after a key-agreement
// refusal and no extra items in the account request.
#include <cstdint>
#include <optional>
#include <string>

#include "register/XloginRegisterFlow.h"
#include "transfer/XloginTranCallbackProtocol.h"

class XloginRegisterSdk : public XloginRegisterFlow, public XloginTranCallbackProtocol {
public:
    XloginRegisterSdk(int country, int language, std::uint32_t appid, Weak<XloginRegisterCallbackProtocol> delegate);
    ~XloginRegisterSdk() override;

    // 0 sent; 6 refused by the state (or a missing token, which is also
    // reported); 17 not encodable; otherwise the front's refusal (also reported).
    std::int32_t registerCheckAccount(const std::string& account, int type);
    std::int32_t registerSubmitPhoneNo(const std::string& phone, const std::string& appName, const std::string& appVer);
    std::int32_t registerCheckPicCode(const std::string& code, std::uint8_t type);
    std::int32_t registerCheckUpSmsState(const std::string& phone);
    std::int32_t registerResendSms();
    std::int32_t registerSubmitSmsCode(const std::string& code);
    std::int32_t registerGetAccount(const std::string& password);

    void tranSuccessWithData(const Bytes& data) override;
    void tranFailed(int result, const std::optional<std::string>& msg) override;

private:
    void phoneStepAnswered(RegisterCmd& command);
    void newAccount(RegisterCmd& command);
    void accountCheckAnswered(RegisterCmd& command);
};
