#pragma once
// The transfer front of one side flow (registration, QR code, device lock,
// process-log report): sends one opaque payload at a time over the transfer
// engine, with the signed-in account's ST ticket or anonymously, and hands
// the answer to its delegate. Only one transfer is in flight; the front is
// idle again before the delegate hears the outcome, so the delegate may send
// the next payload from within its callback. Calls and answers on the main
// queue (the engine's socket events arrive there).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "MemSig.h"
#include "core/Bytes.h"
#include "protocol/XloginTransportDelegate.h"

class XloginTicketSource;
class XloginTranCallbackProtocol;
class XloginTransport;

// Results of the sends.
inline constexpr std::int32_t kXloginTranSent = 0;
inline constexpr std::int32_t kXloginTranEngineFailed = 1;
inline constexpr std::int32_t kXloginTranNoTicket = 2;
inline constexpr std::int32_t kXloginTranBusy = 6;
inline constexpr std::int32_t kXloginTranNotBuildable = 17;
inline constexpr std::int32_t kXloginTranNoConnection = 18;

class XloginTranSdk : public XloginTransportDelegate {
public:
    // The ticket source gives the accounts' ST tickets (the library's
    // stored tickets by default); the delegate is not owned.
    explicit XloginTranSdk(XloginTranCallbackProtocol* delegate, XloginTicketSource* source = nullptr);
    ~XloginTranSdk() override;
    XloginTranSdk(const XloginTranSdk&) = delete;
    XloginTranSdk& operator=(const XloginTranSdk&) = delete;

    void setTranDelegate(XloginTranCallbackProtocol* delegate) { tranDelegate_ = delegate; }
    // Drops the connection and any transfer in flight; its answer is not delivered.
    bool resetTranProcess();
    // The engine's immediate result as a front result; 0 marks the front sending.
    std::int32_t returnTranValue(std::uint8_t engineResult);

    // With the account's ST ticket for the app id (2 when none is stored).
    std::int32_t sendToXyloginTran(const std::string& account, std::uint32_t appid, std::uint32_t role,
                                   const std::optional<Bytes>& data, bool isECDH = false);
    std::int32_t sendToXyloginTranECDH(const std::string& account, std::uint32_t appid, std::uint32_t role,
                                       const std::optional<Bytes>& data) {
        return sendToXyloginTran(account, appid, role, data, true);
    }
    // Without an account or ticket.
    std::int32_t sendToXyloginTran(std::uint32_t appid, std::uint32_t role, const std::optional<Bytes>& data,
                                   bool isECDH = false);
    std::int32_t sendToXyloginTranECDH(std::uint32_t appid, std::uint32_t role, const std::optional<Bytes>& data) {
        return sendToXyloginTran(appid, role, data, true);
    }

    bool isInTranProcess() const { return iInTranProcess_ != 0; }
    XloginTransport& transport() { return *transport_; }

    // ---- XloginTransportDelegate ----
    void tranSelfSuccess(XloginTransport& transport, const Bytes& data) override;
    void tranSelfFailed(XloginTransport& transport, int result, const std::optional<std::string>& msg) override;

private:
    std::int32_t send(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType, const Ref<MemSig>& st,
                      const Bytes& data, bool isECDH);

    std::unique_ptr<XloginTransport> transport_;
    XloginTranCallbackProtocol* tranDelegate_ = nullptr;
    XloginTicketSource* source_ = nullptr;
    std::int32_t iInTranProcess_ = 0;
};
