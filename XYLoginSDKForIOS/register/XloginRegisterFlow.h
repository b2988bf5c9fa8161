#pragma once
// What both registration flows share: the registration context (step
// state, the command in flight or last answered and its token, the checked
// account, the SMS text), their transfer front (anonymous, role 95), the
// delegate and the common refusals. Calls and answers on the main queue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "register/XloginRegisterCallbackProtocol.h"

class RegisterCmd;
class XloginTranCallbackProtocol;
class XloginTranSdk;

// Registration context.
struct XloginRegisterContext {
    std::uint8_t regCountry = 0;
    std::uint8_t regLang = 0;
    std::uint8_t regPicType = 0;
    std::uint32_t regAppid = 0;
    std::uint32_t regState = 0;
    std::uint32_t regType = 0;
    std::string regCheckedAccount;
    std::optional<std::string> regPhoneNo;
    Ref<RegisterCmd> regNowCmd;
    std::optional<std::string> regSmsCode;
};

class XloginRegisterFlow {
public:
    static constexpr std::uint32_t kRegisterRole = 95;
    // Step states.
    enum State : std::uint32_t {
        kIdle = 0,
        kPhoneSubmitted = 1,
        kPictureAwaited = 2,
        kUpSmsAwaited = 3,
        kResendPending = 4,
        kCodeOrAccountPending = 5,
        kAccountCheckPending = 7,
        kVerifyRequired = 8,
    };

    virtual ~XloginRegisterFlow();
    XloginRegisterFlow(const XloginRegisterFlow&) = delete;
    XloginRegisterFlow& operator=(const XloginRegisterFlow&) = delete;

    void setCountry(int country, int language);
    void setPicType(int type) { context_.regPicType = static_cast<std::uint8_t>(type); }
    // Back to idle: forgets the command, its token, the checked account and
    // the SMS text, and drops any transfer in flight.
    virtual void resetRegProcess();
    const std::optional<std::string>& phoneNoForReg() const { return context_.regPhoneNo; }
    const XloginRegisterContext& context() const { return context_; }
    XloginTranSdk& tranSdk() { return *tranSdk_; }

protected:
    XloginRegisterFlow(XloginTranCallbackProtocol* front, int country, int language, std::uint32_t appid,
                       Weak<XloginRegisterCallbackProtocol> delegate);

    // The token of the last command; none when there is none or it is empty.
    std::optional<Bytes> nowToken() const;
    // Refusals: 6, nothing sent, the state unchanged.
    static std::int32_t refuseState();
    // A missing token: the flow is free again and the delegate hears it.
    std::int32_t refuseToken();
    // Encodes the command, makes it the command in flight and sends it
    // anonymously (the key-agreement form unless `ecdh` is false). A command
    // that does not encode (17) or a send the front refuses frees the flow
    // and is reported to the delegate; the result is returned either way.
    std::int32_t sendCommand(const Ref<RegisterCmd>& command, bool ecdh = true);
    void reportFailure(std::int32_t code, const std::optional<std::string>& msg);
    // Reads an answer with the command in flight: the command, or none
    // (state 0 and failure 17) when it does not decode.
    Ref<RegisterCmd> decodeAnswer(const Bytes& data);
    // Keeps the new account's ksid under the account text.
    static void storeKsid(const Bytes& ksid, const std::string& account);
    Ref<XloginRegisterCallbackProtocol> delegate() const { return delegate_.lock(); }

    XloginRegisterContext context_;
    // Failures reported so far; a caller can tell whether a step reported its own.
    std::size_t reportedFailures_ = 0;
    std::unique_ptr<XloginTranSdk> tranSdk_;
    Weak<XloginRegisterCallbackProtocol> delegate_;
};
