#pragma once
// The device-lock flow of a signed-in account: queries the lock's status,
// has the server send an SMS code to the bound phone, opens the lock with
// that code or with the SMS signature of the status answer, and closes it.
// One operation at a time, each sent as a device-lock packet over the
// flow's own transfer front (role 505, with the account's ST ticket); the
// outcome reaches the delegate (held weakly) on the main queue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DevLock/XloginDevLockCallbackProtocol.h"
#include "core/Bytes.h"
#include "transfer/XloginTranCallbackProtocol.h"

class DevLockCmd;
class XloginDevLocStatusInfo;
class XloginTicketSource;
class XloginTranSdk;

class XloginDevLockSdk : public XloginTranCallbackProtocol {
public:
    // Operation in progress.
    enum Operation : std::int32_t { kNone = 0, kQueryStatus = 1, kAskSms = 2, kCheckSms = 3, kClose = 4 };
    static constexpr std::uint32_t kDevLockRole = 505;

    XloginDevLockSdk(std::uint32_t appId, std::uint32_t subAppId, std::uint32_t smsAppId,
                     Weak<XloginDevLockCallbackProtocol> delegate, XloginTicketSource* source = nullptr);
    XloginDevLockSdk(std::uint32_t appId, std::uint32_t smsAppId, Weak<XloginDevLockCallbackProtocol> delegate)
        : XloginDevLockSdk(appId, 1, smsAppId, std::move(delegate)) {}
    ~XloginDevLockSdk() override;
    XloginDevLockSdk(const XloginDevLockSdk&) = delete;
    XloginDevLockSdk& operator=(const XloginDevLockSdk&) = delete;

    // Forgets the operation, the connection and every kept answer item.
    void resetDevLockProcess();
    void setProtoCommValue(const std::string& account);

    // 0 sent (exactly one delegate operation follows); 6 busy, or no query
    // signature (SMS steps) or SMS signature (direct open) from a status
    // answer; 17 not buildable. A send the transfer front refuses (2, 6, 17,
    // 18, 1) is returned, frees the flow and is reported to the delegate too.
    std::int32_t queryDevLockStatus(const std::string& account);
    std::int32_t askDevLockSms(const std::string& account);
    std::int32_t checkDevLockSms(const std::string& account, const std::string& code);
    std::int32_t checkDevLockSmsSig(const std::string& account, const Bytes& smsSig);
    std::int32_t openDevLockDirectly(const std::string& account);
    std::int32_t closeDevLock(const std::string& account);
    // The message types the answers are told apart by; 6 while busy.
    std::int32_t setMsgType(std::uint16_t queryStatus, std::uint16_t getSms, std::uint16_t checkSms);

    std::int32_t operationInProgress() const { return operation_; }
    DevLockCmd& command() { return *command_; }
    XloginTranSdk& tranSdk() { return *tranSdk_; }

    // ---- transfer front ----
    void tranSuccessWithData(const Bytes& data) override;
    void tranFailed(int result, const std::optional<std::string>& msg) override;

    // ---- inner steps ----
    bool getQueryStatusDetail(std::uint32_t* setup, XloginDevLocStatusInfo* detail) const;
    void distributeDevLockFail(std::int32_t code, const Ref<XloginErrInfo>& error);
    void returnDevLockFail(std::int32_t code, const Ref<XloginErrInfo>& error);
    void returnDevLockFail(std::int32_t code, const std::string& message);

private:
    // Builds with `build` (0 or a failure) and sends; the common tail of
    // every request operation.
    template <class Build>
    std::int32_t startOperation(Operation operation, const std::string& account, const char* buildName, Build build);
    void answerSucceeded();

    std::unique_ptr<XloginTranSdk> tranSdk_;
    std::unique_ptr<DevLockCmd> command_;
    Weak<XloginDevLockCallbackProtocol> delegate_;
    std::int32_t operation_ = kNone;
};
