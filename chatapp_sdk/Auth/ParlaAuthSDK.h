#pragma once
// Sign-in by a QR code scanned with the chat app on a phone: asks the chat
// platform for the code's image, hands it to the delegate, then long-polls
// until the user scanned (once "scanned") and confirmed (the sign-in code), or
// an end code: -1 a bad or short reply or an unknown state, -2 the connection
// or its HTTP status, -3 no QR image, -4 and -5 the platform's refusals. One
// sign-in at a time; driven by the main run loop (the pause between polls is
// a timer on its clock). Polling stops after kMaxPolls waiting answers.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class HTTPRequestOperation;
class NSTimer;
class UIImage;

class ParlaAuthAPIDelegate {
public:
    virtual ~ParlaAuthAPIDelegate() = default;
    virtual void onAuthGotQrcode(const Ref<UIImage>& /*image*/) {}
    virtual void onQrcodeScanned() {}
    virtual void onAuthFinish(int /*errCode*/, const std::optional<std::string>& /*authCode*/) {}
};

class ParlaAuthSDK : public NSObject {
public:
    // The platform's first reply: the QR code's id and image bytes; nullopt
    // when the text is no JSON object.
    struct QrReply {
        std::optional<std::string> uuid;
        std::optional<Bytes> image;
    };
    static std::optional<QrReply> readQrReply(const std::string& text);
    // A poll reply: "px_errcode" (kNoPollCode when missing) and "px_code";
    // nullopt when the text is no JSON object.
    struct PollReply {
        long long code = 0;
        std::optional<std::string> authCode;
    };
    static constexpr long long kNoPollCode = -999999;
    static std::optional<PollReply> readPollReply(const std::string& text);

    static constexpr int kMaxPolls = 150;
    static constexpr double kPollPause = 2.0;
    static constexpr double kPollTimeout = 60.0;

    const std::string& sdkVersion() const { return sdkVersion_; }
    void setDelegate(Weak<ParlaAuthAPIDelegate> delegate) { delegate_ = std::move(delegate); }

    bool Auth(const std::string& appId, const std::string& nonceStr, const std::string& timeStamp,
              const std::string& scope, const std::string& signature, const std::string& schemeData);
    bool sendAuthRequest(const std::optional<std::string>& url);
    bool StopAuth();
    void resetAll();
    void resetConnection();
    void startTimeoutCheck();
    void stopTimeoutCheck();
    void startPolling();
    void handleResponse(const std::optional<std::string>& text);
    void handleGotQrcode();
    void handleError(int code);

    bool isAuthing() const { return isAuthing_; }
    std::uint32_t status() const { return status_; }
    const std::optional<std::string>& uuid() const { return uuid_; }
    const std::optional<Bytes>& qrCodeData() const { return qrCodeData_; }
    const std::optional<std::string>& authCode() const { return authCode_; }
    std::int64_t lastState() const { return lastState_; }
    // The waiting answers of this sign-in so far (each schedules the next poll).
    int waitingAnswers() const { return polls_; }

    // The platform's hosts (settings "chatOpenWebHost", "chatLongPollHost").
    static std::string webHost();
    static std::string longPollHost();

private:
    void startRequest(const std::string& url, double timeout);
    void requestEnded(const Ref<HTTPRequestOperation>& operation, bool transportFailed);
    Ref<ParlaAuthAPIDelegate> delegate() const { return delegate_.lock(); }

    std::string sdkVersion_ = "2.0";
    Weak<ParlaAuthAPIDelegate> delegate_;
    bool isAuthing_ = false;
    std::uint32_t status_ = 0;
    std::optional<std::string> uuid_;
    std::optional<Bytes> qrCodeData_;
    std::optional<std::string> authCode_;
    std::int64_t lastState_ = 0;
    Ref<HTTPRequestOperation> connection_;
    Ref<NSTimer> timer_;
    int polls_ = 0;
    std::uint64_t generation_ = 0;
};
