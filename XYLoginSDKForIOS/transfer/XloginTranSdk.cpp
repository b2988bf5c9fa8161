/*
 * Runs one transfer at a time between a flow and the transfer engine. A send checks that the front
 * is idle and that there is a payload, finds the ticket if an account is given, and passes both to
 * the engine, whose immediate result decides whether the front becomes busy. The engine's later
 * answer comes back through the two tranSelf methods, which make the front idle and then tell the
 * delegate. The flag iInTranProcess_ ties these steps together.
 */
#include "transfer/XloginTranSdk.h"

#include "foundation/WholeNumber.h"
#include "log/XyloginLogLine.h"
#include "protocol/XloginTransport.h"
#include "store/XloginSigQuery.h"
#include "store/XloginTicketSource.h"
#include "transfer/XloginTranCallbackProtocol.h"

namespace {
constexpr std::uint16_t kXloginTranClientVer = 8001;
constexpr int kXloginTranTypeAnonymous = 0;
constexpr int kXloginTranTypeWithSt = 1;
}  // namespace

// The engine gets this object as its delegate, so answers return here and not straight to
// tranDelegate_. A null source falls back to the stored tickets.
XloginTranSdk::XloginTranSdk(XloginTranCallbackProtocol* delegate, XloginTicketSource* source)
    : transport_(std::make_unique<XloginTransport>(kXloginTranClientVer, 0, 1, this)),
      tranDelegate_(delegate),
      source_(source ? source : &XloginTicketSource::stored()) {}

XloginTranSdk::~XloginTranSdk() { XYLOGIN_LOG(Info, "trans sdk dealloc"); }

// Clearing the flag is what silences a late answer: both tranSelf methods return early while it is
// 0.
bool XloginTranSdk::resetTranProcess() {
    transport_->resetTransport();
    iInTranProcess_ = 0;
    return true;
}

// Only 0 makes the front busy; after any other result the caller may send again without a reset.
// For example, 5 becomes 18 (no connection), while an unlisted 3 becomes 17.
std::int32_t XloginTranSdk::returnTranValue(std::uint8_t engineResult) {
    switch (engineResult) {
    case 0: iInTranProcess_ = 1; return kXloginTranSent;
    case 1: return kXloginTranEngineFailed;
    case 5: return kXloginTranNoConnection;
    default: return kXloginTranNotBuildable;
    }
}

std::int32_t XloginTranSdk::send(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType,
                                 const Ref<MemSig>& st, const Bytes& data, bool isECDH) {
    const int value = transport_->sendToXyloginTran(uin, appid, role, tranType, st.get(), nullptr, data,
                                                    XloginSigQuery::serverTime(), isECDH);
    return returnTranValue(static_cast<std::uint8_t>(value));
}

std::int32_t XloginTranSdk::sendToXyloginTran(const std::string& account, std::uint32_t appid, std::uint32_t role,
                                              const std::optional<Bytes>& data, bool isECDH) {
    if (iInTranProcess_ == 1) {
        XYLOGIN_LOG(Warn, "Has in Tran Process, return error");
        return kXloginTranBusy;
    }
    if (!data) return kXloginTranNotBuildable;
    // Starts as the account text itself, which is right for a number; a name replaces it with its
    // looked-up number, or with nothing when the name is unknown.
    std::optional<std::string> uinText = account;
    if (source_->isNameAccount(account)) {
        uinText = source_->uinForName(account);
        if (uinText) XYLOGIN_LOG(Info, "Find name account in Mem for %s", account.c_str());
    }
    Ref<MemSig> st = uinText ? source_->sigByAppid(*uinText, appid, "ST") : nullptr;
    const auto uin = uinText ? str::wholeNumber<std::uint32_t>(*uinText) : std::nullopt;
    // One result covers three cases: an unknown name, no ST ticket for this app id, and account
    // text that is not a whole number fitting 32 bits.
    if (!st || !uin) {
        XYLOGIN_LOG(Warn, "CAN NOT Sig in Mem for Appid %u %s", appid, account.c_str());
        return kXloginTranNoTicket;
    }
    return send(*uin, appid, role, kXloginTranTypeWithSt, st, *data, isECDH);
}

std::int32_t XloginTranSdk::sendToXyloginTran(std::uint32_t appid, std::uint32_t role,
                                              const std::optional<Bytes>& data, bool isECDH) {
    if (iInTranProcess_ == 1) {
        XYLOGIN_LOG(Warn, "Has in Tran Process, return error");
        return kXloginTranBusy;
    }
    if (!data) return kXloginTranNotBuildable;
    // Uin 0 and a null ticket go with the anonymous type, so no ticket lookup is needed.
    return send(0, appid, role, kXloginTranTypeAnonymous, nullptr, *data, isECDH);
}

void XloginTranSdk::tranSelfSuccess(XloginTransport&, const Bytes& data) {
    if (iInTranProcess_ == 0) {
        XYLOGIN_LOG(Info, "Has Not In tran process");
        return;
    }
    // Idle before the delegate runs: it may send the next payload at once.
    resetTranProcess();
    XYLOGIN_LOG(Trace, "trans success.data=[%zu]", data.size());
    if (tranDelegate_) tranDelegate_->tranSuccess_v2(*this, data);
}

// Follows the same order as the success path, with the result code and message passed on
// unchanged.
void XloginTranSdk::tranSelfFailed(XloginTransport&, int result, const std::optional<std::string>& msg) {
    if (iInTranProcess_ == 0) {
        XYLOGIN_LOG(Info, "Has Not In tran process");
        return;
    }
    XYLOGIN_LOG(Trace, "trans failed result=%d %s", result, msg.value_or("").c_str());
    // Idle first; a refused key agreement keeps the engine's back signature
    // for a re-send from within the callback.
    resetTranProcess();
    if (tranDelegate_) tranDelegate_->tranFailed_v2(*this, result, msg);
}
