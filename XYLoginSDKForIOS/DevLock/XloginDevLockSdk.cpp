/*
 * Runs one device-lock request at a time: a request method has DevLockCmd build a packet and sends
 * it through the transfer front, whose answer arrives in tranSuccessWithData or tranFailed.
 * operation_ marks the flow busy in between. Success goes through answerSucceeded and failure
 * mostly through distributeDevLockFail; both choose the delegate operation by command_->wMsgType,
 * not by operation_. What the delegate does not answer falls back to returnDevLockFail and so to
 * onDevLockFail. The SMS steps and the direct open need signatures held by command_, so a status
 * query has to come first.
 */
#include "DevLock/XloginDevLockSdk.h"

#include "DevLock/DevLockCmd.h"
#include "DevLock/XloginDevLocStatusInfo.h"
#include "XloginErrInfo.h"
#include "foundation/WholeNumber.h"
#include "log/XyloginLogLine.h"
#include "packet/XloginByteCursor.h"
#include "store/XyloginPlatformData.h"
#include "tlv/DevLockTlvs.h"
#include "tlv/XloginTlvValueReader.h"
#include "transfer/XloginTranSdk.h"

namespace {
constexpr std::uint32_t kDevLockCodeRefused = 1209;

// The record's code field is 16 bits wide, so only the low half is kept: 17 stays 17, while -1
// would become 65535. The title is left empty.
Ref<XloginErrInfo> devLockErrInfo(std::int32_t code, const std::optional<std::string>& message) {
    return New<XloginErrInfo>(static_cast<std::uint16_t>(code & 0xFFFF), std::string(), message);
}

std::optional<std::string> devLockText(const Bytes& bytes) {
    return XloginTlvValueReader::utf8Text(bytes.data(), bytes.size());
}
}  // namespace

// tranSdk_ receives this before command_ and delegate_ are built, because members are initialised
// in declaration order; it must not call back until the constructor is done. The source is not
// owned here, and a null one selects the DevLockCmd constructor that takes no source.
XloginDevLockSdk::XloginDevLockSdk(std::uint32_t appId, std::uint32_t subAppId, std::uint32_t smsAppId,
                                   Weak<XloginDevLockCallbackProtocol> delegate, XloginTicketSource* source)
    : tranSdk_(std::make_unique<XloginTranSdk>(this, source)),
      command_(source ? std::make_unique<DevLockCmd>(appId, subAppId, smsAppId, *source)
                      : std::make_unique<DevLockCmd>(appId, subAppId, smsAppId)),
      delegate_(std::move(delegate)) {}

// Defined here because the header only forward-declares XloginTranSdk and DevLockCmd, and
// unique_ptr needs the complete types to delete them.
XloginDevLockSdk::~XloginDevLockSdk() = default;

// Has no busy check, so it also abandons a request in flight, and it does not call the delegate.
void XloginDevLockSdk::resetDevLockProcess() {
    XYLOGIN_LOG(Info, "resetDevLockProcess");
    operation_ = kNone;
    tranSdk_->resetTranProcess();
    command_->resetProtocol();
}

void XloginDevLockSdk::setProtoCommValue(const std::string& account) {
    const std::string number = command_->getUinAccount(account);
    // An account that does not resolve to a whole number leaves 0 here. The close answer later
    // uses this value to pick the ticket to remove, so it has to be set before the request goes
    // out.
    command_->dwUin = str::wholeNumber<std::uint32_t>(number).value_or(0);
}

// Callers have already checked that the flow is idle. The steps are ordered: mark busy, set the
// account number, build, send. If building fails the delegate is not called and 17 is the sole
// report; if sending is refused both the return value and the delegate carry it.
template <class Build>
std::int32_t XloginDevLockSdk::startOperation(Operation operation, const std::string& account, const char* buildName,
                                              Build build) {
    operation_ = operation;
    setProtoCommValue(account);
    Bytes packet;
    const int built = build(packet);
    if (built != 0) {
        operation_ = kNone;
        XYLOGIN_LOG(Error, "%s FAILED: %d", buildName, built);
        return 17;
    }
    const std::int32_t sent = tranSdk_->sendToXyloginTran(account, command_->dwAppId, kDevLockRole, packet);
    if (sent != 0) {
        // Nothing went out: the flow is free again, and the delegate hears why.
        operation_ = kNone;
        XYLOGIN_LOG(Error, "devlock send refused: %d", sent);
        // operation_ is cleared before this call, so the delegate may start a new request from
        // inside its callback. Refusals 18 and 1 are reported as 1 and others as 16, with the
        // original value kept in the record: a refusal of 6 arrives as code 16 with wErrorCode 6.
        distributeDevLockFail(sent == 18 || sent == 1 ? 1 : 16,
                              devLockErrInfo(sent, std::string("transfer refused")));
    }
    return sent;
}

std::int32_t XloginDevLockSdk::queryDevLockStatus(const std::string& account) {
    XYLOGIN_LOG(Info, "in queryDevLockStatus, uin:%s", account.c_str());
    if (operation_ != kNone) {
        XYLOGIN_LOG(Error, "Has in Process, return error");
        return 6;
    }
    // Drops the items and signatures of an earlier answer so that they cannot mix with the new
    // one. The other requests must not do this, since the SMS steps still need the query
    // signature.
    resetDevLockProcess();
    return startOperation(kQueryStatus, account, "encodeQueryDevLockStatus",
                          [&](Bytes& packet) { return command_->encodeQueryDevLockStatus(account, packet); });
}

std::int32_t XloginDevLockSdk::closeDevLock(const std::string& account) {
    XYLOGIN_LOG(Info, "in closeDevLock, uin:%s", account.c_str());
    if (operation_ != kNone) {
        XYLOGIN_LOG(Error, "Has in Process, return error");
        return 6;
    }
    return startOperation(kClose, account, "closeDevLockSec",
                          [&](Bytes& packet) { return command_->closeDevLockSec(account, packet); });
}

std::int32_t XloginDevLockSdk::askDevLockSms(const std::string& account) {
    XYLOGIN_LOG(Info, "in askDevLockSms, uin:%s", account.c_str());
    if (operation_ != kNone) {
        XYLOGIN_LOG(Error, "Has in Process, return error");
        return 6;
    }
    // Without the signature from a status answer the step is refused before operation_ changes, so
    // the flow stays idle and the delegate hears nothing.
    if (!command_->getQuerySig()) {
        XYLOGIN_LOG(Error, "askDevLockSms failed, QuerySig=nil");
        return 6;
    }
    return startOperation(kAskSms, account, "encodeAskDevLockSms",
                          [&](Bytes& packet) { return command_->encodeAskDevLockSms(account, packet); });
}

std::int32_t XloginDevLockSdk::checkDevLockSms(const std::string& account, const std::string& code) {
    // The code is a secret: its length only.
    XYLOGIN_LOG(Info, "in checkDevLockSms, uin:%s, code len:%zu", account.c_str(), code.size());
    if (operation_ != kNone) {
        XYLOGIN_LOG(Warn, "Has in Process, return error");
        return 6;
    }
    if (!command_->getQuerySig()) {
        XYLOGIN_LOG(Error, "checkDevLockSms failed, QuerySig=nil");
        return 6;
    }
    // The encoder takes either a typed code or a signature; here the signature slot is none.
    return startOperation(kCheckSms, account, "encodeCheckDevLockSms", [&](Bytes& packet) {
        return command_->encodeCheckDevLockSms(account, packet, code, std::nullopt);
    });
}

std::int32_t XloginDevLockSdk::checkDevLockSmsSig(const std::string& account, const Bytes& smsSig) {
    XYLOGIN_LOG(Info, "in checkDevLockSmsSig, uin:%s, siglen: %zu", account.c_str(), smsSig.size());
    if (operation_ != kNone) {
        XYLOGIN_LOG(Error, "Has in Process, return error");
        return 6;
    }
    if (!command_->getQuerySig()) {
        XYLOGIN_LOG(Error, "checkDevLockSmsSig failed, QuerySig=nil");
        return 6;
    }
    // The same operation and encoder as checkDevLockSms, with the code slot none and the signature
    // filled.
    const std::int32_t result = startOperation(kCheckSms, account, "encodeCheckDevLockSms", [&](Bytes& packet) {
        return command_->encodeCheckDevLockSms(account, packet, std::nullopt, smsSig);
    });
    XYLOGIN_LOG(Info, "checkDevLockSmsSig:%d", result);
    return result;
}

// Opens the lock without a typed code by presenting the stored signature in its place. The busy
// and query-signature checks are left to checkDevLockSmsSig, so a missing SPP key is reported
// ahead of a busy flow.
std::int32_t XloginDevLockSdk::openDevLockDirectly(const std::string& account) {
    auto sppKey = command_->getSppKey();
    if (!sppKey) {
        XYLOGIN_LOG(Error, "openDevLockDirectly failed, SPPSig=nil");
        return 6;
    }
    return checkDevLockSmsSig(account, *sppKey);
}

std::int32_t XloginDevLockSdk::setMsgType(std::uint16_t queryStatus, std::uint16_t getSms, std::uint16_t checkSms) {
    XYLOGIN_LOG(Info, "in setMsgType, wQueryStutus:%u, wGetMsg: %u, wCheckSms:%u", queryStatus, getSms, checkSms);
    if (operation_ != kNone) {
        XYLOGIN_LOG(Warn, "Has in Process, return error");
        return 6;
    }
    // Answers are matched against these values, so changing them with a request in flight could
    // send its answer to the wrong delegate operation. Keep them distinct from one another and
    // from the close type: on a tie the earlier branch in answerSucceeded wins.
    command_->wMsgType_QueryStatus = queryStatus;
    command_->wMsgType_GetSms = getSms;
    command_->wMsgType_CheckSms = checkSms;
    return 0;
}

// ---- answers ----

void XloginDevLockSdk::tranSuccessWithData(const Bytes& data) {
    if (data.empty()) {
        XYLOGIN_LOG(Error, "input data = nil");
        return;
    }
    XYLOGIN_LOG(Trace, "DevLock pkg return len: %zu", data.size());
    // Freed before decoding, so that each decode or server failure below leaves the flow usable
    // and a delegate callback can start the next request.
    operation_ = kNone;
    const std::uint8_t* cursor = data.data();
    std::int32_t left = static_cast<std::int32_t>(data.size());
    // The head comes first in the packet, and the item list is then read with the same cursor and
    // remaining count.
    if (command_->decodeDevLockHead(cursor, left) != 0) {
        XYLOGIN_LOG(Error, "decodeDevLockHead failed, %zu bytes", data.size());
        // The 17 ends up in the record, while onDevLockFail itself is given 16, because
        // returnDevLockFail maps everything but 18 and 1 to 16.
        return returnDevLockFail(17, "decode head error");
    }
    if (!command_->decodeDevLockTlvList(cursor, left)) {
        XYLOGIN_LOG(Error, "decodeDevLockTlvList failed, %zu bytes", data.size());
        return returnDevLockFail(17, "decode pkg content error");
    }
    auto error = New<XloginErrInfo>();
    std::uint32_t result = 0;
    // Fills both the result and the error record from the answer; without the response item there
    // is no verdict to act on, so neither the success nor the refusal path may run.
    if (!command_->getServerResult(result, error.get()))
        return returnDevLockFail(16, "security server data not complete(need CommResp)!");
    XYLOGIN_LOG(Info, "server operation result: %d", static_cast<int>(result));
    // Tested before the general failure check, which would otherwise report a refused code as a
    // plain failure with 16.
    if (result == kDevLockCodeRefused) {
        XYLOGIN_LOG(Error, "onCheckSmsCodeFailed");
        auto delegate = delegate_.lock();
        if (!delegate || !delegate->onCheckSmsCodeFailed(error)) returnDevLockFail(17, "need onCheckSmsCodeFailed.");
        return;
    }
    if (result != 0) return distributeDevLockFail(16, error);
    answerSucceeded();
}

// Runs once the server result is 0. Locking the weak delegate gives a strong reference that keeps
// it alive through the callback. A result of 0 is not enough for a status or SMS answer: its
// detail items must be present too, or the outcome turns into failure 16.
void XloginDevLockSdk::answerSucceeded() {
    auto delegate = delegate_.lock();
    const auto type = command_->wMsgType;
    XYLOGIN_LOG(Info, "MsgType:%d, delegate:%p.", type, static_cast<void*>(delegate.get()));
    if (type == command_->wMsgType_QueryStatus) {
        auto detail = New<XloginDevLocStatusInfo>();
        std::uint32_t setup = 0;
        if (!getQueryStatusDetail(&setup, detail.get()))
            return returnDevLockFail(16, "security server data not complete(need Details)!");
        XYLOGIN_LOG(Trace, "onQueryStatusSucc:%u", setup);
        if (!delegate || !delegate->onQueryStatusSucc(setup, detail)) returnDevLockFail(17, "need onQueryStatusSucc.");
    } else if (type == command_->wMsgType_CloseStatus) {
        // The lock is off: the ticket it issued for this app id goes.
        {
            auto& platform = XyloginPlatformData::shared();
            std::lock_guard lock(platform.tablesMutex());
            // Done before the delegate is told, so its callback no longer finds the ticket. The
            // inner block releases the tables mutex first, so the callback does not run under it.
            platform.sigFile().removeSig("DA2", command_->dwUin, command_->dwAppId);
        }
        XYLOGIN_LOG(Trace, "onCloseDevLockSucc.");
        if (!delegate || !delegate->onCloseDevLockSucc()) returnDevLockFail(17, "need onCloseDevLockSucc.");
    } else if (type == command_->wMsgType_GetSms) {
        std::uint16_t count = 0, limit = 0;
        if (!command_->getSmsInfo(&count, &limit))
            return returnDevLockFail(16, "security server data not complete(need SMSInfo)!");
        XYLOGIN_LOG(Trace, "onAskSmsSucc, AvailCnt:%d, TimeLimit:%d", count, limit);
        if (!delegate || !delegate->onAskSmsSucc(count, limit)) returnDevLockFail(17, "need onAskSmsSucc.");
    } else if (type == command_->wMsgType_CheckSms) {
        XYLOGIN_LOG(Trace, "onOpenDevLockSucc.");
        if (!delegate || !delegate->onOpenDevLockSucc()) returnDevLockFail(17, "need onOpenDevLockSucc.");
    } else {
        char text[40];
        // The text is 15 characters plus at most 11 for an int, 26 in all, so it fits the 40 bytes
        // with its terminator.
        std::snprintf(text, sizeof text, "Unknow command=%d", type);
        XYLOGIN_LOG(Error, "%s", text);
        returnDevLockFail(6, text);
    }
}

// Frees the flow first, as on success, then reduces the transfer result to two codes: 18 and 1
// become 1 for the network, the rest 16. The record keeps the transfer's own result, so 18 arrives
// as code 1 with wErrorCode 18.
void XloginDevLockSdk::tranFailed(int result, const std::optional<std::string>& msg) {
    operation_ = kNone;
    auto error = devLockErrInfo(result, msg);
    std::int32_t code = 16;
    if (result == 18 || result == 1) {
        XYLOGIN_LOG(Error, "NetworkError");
        code = 1;
    } else {
        XYLOGIN_LOG(Error, "ConnTransError");
    }
    distributeDevLockFail(code, error);
}

// Mirrors the branches of answerSucceeded for failures. A delegate that does not answer gets
// onDevLockFail instead, with a new record of code 17 that names the operation it lacks.
void XloginDevLockSdk::distributeDevLockFail(std::int32_t code, const Ref<XloginErrInfo>& error) {
    XYLOGIN_LOG(Error, "distributeDevLockFail ret=%d, msg=%s", code,
                error && error->sErrorMsg ? error->sErrorMsg->c_str() : "");
    auto delegate = delegate_.lock();
    const auto type = command_->wMsgType;
    if (type == command_->wMsgType_QueryStatus) {
        XYLOGIN_LOG(Error, "onQueryStatusFail");
        if (!delegate || !delegate->onQueryStatusFail(code, error)) returnDevLockFail(17, "need onQueryStatusFail.");
    } else if (type == command_->wMsgType_CloseStatus) {
        XYLOGIN_LOG(Error, "onCloseDevLockFail");
        if (!delegate || !delegate->onCloseDevLockFail(code, error)) returnDevLockFail(17, "need onCloseDevLockFail.");
    } else if (type == command_->wMsgType_GetSms) {
        std::uint16_t count = 0, limit = 0;
        // A failed SMS request need not carry the counts, so their absence is no further error
        // here; both start at 0 and are passed on either way.
        if (command_->getSmsInfo(&count, &limit)) XYLOGIN_LOG(Error, "onAskSmsFail, AvailCnt:%d, TimeLimit:%d", count, limit);
        if (!delegate || !delegate->onAskSmsFail(code, count, limit, error)) returnDevLockFail(17, "need onAskSmsFail.");
    } else if (type == command_->wMsgType_CheckSms) {
        XYLOGIN_LOG(Error, "onOpenDevLockFail");
        if (!delegate || !delegate->onOpenDevLockFail(code, error)) returnDevLockFail(17, "need onOpenDevLockFail.");
    } else {
        // No specific operation fits this type, so the original code and record go on unchanged: a
        // network failure still arrives as 1.
        returnDevLockFail(code, error);
    }
}

void XloginDevLockSdk::returnDevLockFail(std::int32_t code, const std::string& message) {
    XYLOGIN_LOG(Info, "returnDevLockFail:withErrorMsg:%d", code);
    returnDevLockFail(code, devLockErrInfo(code, message));
}

// Last stop of the failure path. The code is mapped again because callers pass raw values such as
// 17 as well as mapped ones; 1 and 16 map to themselves. The record may be null, in which case the
// log shows code 0 and an empty message.
void XloginDevLockSdk::returnDevLockFail(std::int32_t code, const Ref<XloginErrInfo>& error) {
    const std::int32_t failure = code == 18 || code == 1 ? 1 : 16;
    const std::string message = error && error->sErrorMsg ? *error->sErrorMsg : std::string();
    XYLOGIN_LOG(Error, "result:%d, ErrorCode:%u, errorMsg:%s, go onDevLockFail", code, error ? error->wErrorCode : 0,
                message.c_str());
    auto delegate = delegate_.lock();
    // There is nothing further to fall back on, so an unanswered failure ends in the log.
    if (!delegate || !delegate->onDevLockFail(failure, error))
        XYLOGIN_LOG(Error, "ErrorCode:%u, errorMsg:%s, NO code to execute.", error ? error->wErrorCode : 0,
                    message.c_str());
}

// Items 0x1, 0x3 and 0xe are required and are checked before anything is written, so a false
// return leaves both outputs untouched. Items 0x4, 0x12 and 0x13 are optional and merely add to
// the record.
bool XloginDevLockSdk::getQueryStatusDetail(std::uint32_t* setup, XloginDevLocStatusInfo* detail) const {
    if (!setup || !detail) {
        XYLOGIN_LOG(Error, "pdwSetup=%p, pstDetail=%p.", static_cast<void*>(setup), static_cast<void*>(detail));
        return false;
    }
    // Needed only as proof that the answer carries a response; its content is not read here.
    auto response = as<Tlv_0x1_CommRsp>(command_->item("0x1"));
    if (!response) {
        XYLOGIN_LOG(Error, "tlv_response=%p", nullptr);
        return false;
    }
    auto setupItem = as<Tlv_0x3_DevSetupInfo>(command_->item("0x3"));
    auto guide = as<Tlv_0xE_MbGuideInfo>(command_->item("0xe"));
    if (!setupItem || !guide) {
        XYLOGIN_LOG(Error, "tlv_setup=%p, tlv_mbguide=%p.", static_cast<void*>(setupItem.get()),
                    static_cast<void*>(guide.get()));
        return false;
    }
    detail->dwDevSetup = setupItem->dwDevSetup;
    detail->cAllowSet = setupItem->cAllowSet;
    detail->sProtectInfo = setupItem->sProtectInfo;
    // Has to follow the copy from item 0x3, because a non-empty guide text takes its place. An
    // empty buffer keeps the earlier text.
    if (auto devGuide = as<DevLockTlv_Buf>(command_->item("0x12")); devGuide && !devGuide->acSigBuff.empty()) {
        XYLOGIN_LOG(Info, "tlv_devguide");
        detail->sProtectInfo = devLockText(devGuide->acSigBuff);
    }
    XYLOGIN_LOG(Info, "pstDetail.sProtectInfo  = %s", detail->sProtectInfo.value_or("").c_str());
    detail->sWarnTitle = setupItem->sWarnTitle;
    detail->sWarnMsg = setupItem->sWarnMsg;
    detail->wWarnInfoType = setupItem->wWarnInfoType;
    detail->sWarnInfo = setupItem->sWarnInfo;
    if (auto phone = as<Tlv_0x4_MbMobileInfo>(command_->item("0x4"))) {
        detail->sCountryCode = phone->sCountryCode;
        detail->sPhoneNo = phone->sPhoneNo;
        detail->dwMbPhoneStatus = phone->dwMbPhoneStatus;
        detail->wAvailMsgCnt = phone->wAvailMsgCnt;
        detail->wTimeLimit = phone->wTimeLimit;
    }
    detail->wMbGuideType = guide->wMbGuideType;
    detail->sMbGuideMsg = guide->sMbGuideMsg;
    detail->wMbGuideInfoType = guide->wMbGuideInfoType;
    detail->sMbGuideInfo = guide->sMbGuideInfo;
    // An absent item leaves sTransferInfo none, while a present but empty one sets it to empty
    // bytes.
    if (auto transfer = as<DevLockTlv_Buf>(command_->item("0x13"))) detail->sTransferInfo = transfer->acSigBuff;
    *setup = setupItem->dwDevSetup;
    return true;
}
