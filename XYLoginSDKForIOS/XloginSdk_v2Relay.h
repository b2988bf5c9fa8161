#pragma once
// Relays the core's callbacks of a sign-in to the delegate of the request
// that started it, asynchronously on the main queue, with the request's
// account. One context per process tag; delegates are held weakly, so a
// delegate released before the callback runs hears nothing.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "XloginCallbackProtocol_v2.h"
#include "signin/XloginCallbackProtocol.h"

class XloginSdk_v2Relay : public XloginCallbackProtocol {
public:
    // The context of a request on the process with the tag. Without a
    // delegate the context keeps the one it has, else takes the default.
    void setContext(std::uint32_t tag, const std::string& account, Weak<XloginCallbackProtocol_v2> delegate);
    // What the request asked for; a later password sign-in of the default
    // process reuses it.
    struct Request {
        std::uint32_t appid = 0;
        std::uint32_t bitmap = 0;
        std::vector<std::uint32_t> otherAppids;
    };
    void setRequest(std::uint32_t tag, Request request);
    Request request(std::uint32_t tag) const;
    // The delegate of requests that name none.
    void setDefaultDelegate(Weak<XloginCallbackProtocol_v2> delegate);
    // Replaces the delegate of an existing context only.
    void setLoginDelegate(std::uint32_t tag, Weak<XloginCallbackProtocol_v2> delegate);
    // Failed starts and failure callbacks since the last success.
    std::uint32_t failedCount() const { return failedCount_.load(); }
    void countFailure() { ++failedCount_; }
    void resetFailures() { failedCount_ = 0; }
    // A step answer names its own delegate; the account stays the request's.
    void setDelegate(std::uint32_t tag, Weak<XloginCallbackProtocol_v2> delegate);
    std::string account(std::uint32_t tag) const;
    // The interface is going away: blocks already on the main queue deliver
    // nothing when they run.
    void detach() { living_->store(false); }
    // The asking app's parameters of a quick login granted on the process.
    void setQuickLoginDict(std::uint32_t tag, std::map<std::string, std::string> dict);
    std::map<std::string, std::string> quickLoginDict(std::uint32_t tag) const;
    // Hands the reply URL of a quick login to the process's delegate.
    void quickLoginEnd(std::uint32_t tag, const std::string& url);

    void loginSuccessSig(const std::vector<Ref<MemSig>>& sigs, const Ref<XloginUserInfo>& info,
                         const std::optional<Bytes>& passwordSig, std::uint32_t tag) override;
    void loginFailed(std::int32_t result, const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) override;
    void showPicture(const Bytes& picData, const std::map<std::string, std::string>& wordings,
                     std::uint32_t tag) override;
    void showWebVerify(const std::string& url, std::uint32_t tag) override;
    void inputSmsCode(const Ref<XloginMbPhoneInfo>& phone, std::uint32_t tag) override;
    void inputSmsCodeError(const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) override;
    // Builds the reply URL for the asking app and hands it to the delegate.
    void quickLoginSuccess(std::uint32_t uin, std::uint32_t appid, const Bytes& data, std::uint32_t tag) override;
    void quickLoginFailed(std::int32_t result, const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) override;
    void inputSmsCodeBySmsVerifyLogin(std::uint16_t msgCnt, std::uint16_t timeout, const std::string& msg,
                                      std::uint32_t tag) override;
    void inputSmsCodeErrorBySmsVerifyLogin(const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) override;
    void SmsCodeSuccessBySmsVerifyLogin(std::uint32_t tag) override;
    void SmsVerifyLoginFailed(std::int32_t result, const Ref<XloginErrInfo>& errInfo, std::uint32_t tag) override;

private:
    struct Context {
        std::string account;
        Weak<XloginCallbackProtocol_v2> delegate;
        std::map<std::string, std::string> quickLoginDict;
        Request request;
    };
    bool hasContext(std::uint32_t tag) const;
    template <class Call>
    void post(std::uint32_t tag, Call call);

    mutable std::mutex mutex_;
    std::map<std::uint32_t, Context> contexts_;
    Weak<XloginCallbackProtocol_v2> defaultDelegate_;
    std::atomic<std::uint32_t> failedCount_{0};
    // Shared with the posted blocks, which may outlive the relay.
    std::shared_ptr<std::atomic<bool>> living_ = std::make_shared<std::atomic<bool>>(true);
};
