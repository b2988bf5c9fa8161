/*
 * Runs the QR login flow as a small state machine around one current command, qrCodeCmd_. A public
 * call checks iQRCodeState_, builds and encodes a command and hands the packet to tran_; the
 * channel answers through tranSuccessWithData or tranFailed, and dispatchReply picks the delegate
 * call by the command's type. A confirm relies on a successful verify, which leaves the account's
 * ticket in accountTGTSig_, and a query relies on the signature that a picture reply put into the
 * shared qrState(). Picture requests and queries keep their arguments in the retry fields for one
 * resend.
 */
#include "qrcode/QRCodeSdk.h"

#include "core/DispatchQueue.h"
#include "error/XloginWording.h"
#include "log/XyloginLogLine.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "qrcode/QRCodeCmd_0x12.h"
#include "qrcode/QRCodeCmd_0x13.h"
#include "qrcode/QRCodeCmd_0x14.h"
#include "qrcode/QRCodeCmd_0x31.h"
#include "qrcode/QRCodeLink.h"
#include "qrcode/QRCodeSdkDelegate.h"
#include "store/MemUserAppidSig.h"
#include "store/XloginTicketSource.h"
#include "store/XyloginConfigStore.h"
#include "store/XyloginPlatformData.h"
#include "tlv/QRCodeTlvFactory.h"
#include "transfer/XloginTranSdk.h"

namespace {
constexpr std::int32_t kQRCodeNoLink = 2;
constexpr std::int32_t kQRCodeBusy = 6;
constexpr std::int32_t kQRCodeNotConfirmed = 16;
constexpr std::int32_t kQRCodeNotBuildable = 17;
constexpr int kQRCodeEcdhDisabled = 180;
// Must equal the number of tags verifyQRCode adds itself (3, 5 and 20). With a fourth there and
// this left at 3, a full list would lose its last extra tag unnoticed, as the result of addReqTlv
// is not used.
constexpr std::size_t kQRCodeVerifyOwnTags = 3;
}  // namespace

QRCodeSdk::QRCodeSdk(QRCodeSdkDelegate* delegate, XloginTicketSource* source)
    : delegate_(delegate), source_(source ? source : &XloginTicketSource::stored()),
      tran_(std::make_unique<XloginTranSdk>(this, source)) {}

QRCodeSdk::~QRCodeSdk() {
    XYLOGIN_LOG(Info, "qrcode sdk dealloc");
    // No answer of a transfer in flight reaches this object any more.
    tran_->setTranDelegate(nullptr);
    tran_->resetTranProcess();
}

void QRCodeSdk::prepareHead(QRCodeCmd& cmd, std::uint64_t uin) const {
    cmd.stDBPkgHead.wCommand = cmd.wCmd;
    cmd.stCldPkgHead.ddwUin = uin;
    cmd.stDBPkgHead.dwClientIP = XyloginPlatformInfo::shared().dwClientIP;
    cmd.stDBPkgHead.cDbID = 3;
}

std::optional<Bytes> QRCodeSdk::encoded(QRCodeCmd& cmd) {
    Bytes packet;
    packet.reserve(1024);
    if (cmd.encode(packet) != 0) return std::nullopt;
    return packet;
}

// Passes a send result through and is also the exit for requests that could not be built. On
// failure the caller gets the code at once and the delegate gets the same code later, so one
// failure is heard twice.
std::int32_t QRCodeSdk::sent(std::int32_t result) {
    if (result == 0) return 0;
    // Nothing is on the wire: the flow is free again, and the owner hears why.
    XYLOGIN_LOG(Warn, "qrcode send refused, ret=%d", result);
    iQRCodeState_ = kQRCodeIdle;
    // Told later on the main queue, never from within the caller's own call.
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main()->async([this, alive, result] {
        if (!alive.expired() && delegate_) delegate_->qrCodeFailed(result, std::nullopt);
    });
    return result;
}

std::int32_t QRCodeSdk::getQRPic(std::uint32_t appid, std::uint32_t subAppid, const std::optional<QRParams>& params) {
    if (iQRCodeState_ != kQRCodeIdle) {
        XYLOGIN_LOG(Warn, "Has in Process, return error");
        return kQRCodeBusy;
    }
    XYLOGIN_LOG(Info, "getQRPic enter");
    auto cmd = New<QRCodeCmd_0x31>();
    prepareHead(*cmd, 0);
    cmd->dwAppid = appid;
    auto app = as<QRCodeTlv_22>(QRCodeTlvFactory::initTlvWithTag(22));
    auto picture = as<QRCodeTlv_27>(QRCodeTlvFactory::initTlvWithTag(27));
    auto sig = as<QRCodeTlv_Sig>(QRCodeTlvFactory::initTlvWithTag(102));
    // These three are required. Tags 29 and 31 below are not checked: addReqTlv skips a null TLV,
    // and the request then goes out without it.
    if (!app || !picture || !sig) return sent(kQRCodeNotBuildable);
    app->setDwAppID(appid);
    app->setDwSubAppID(subAppid);
    if (params) {
        picture->setQrParams(*params);
        if (!params->qrPushSig.empty()) {
            XYLOGIN_LOG(Info, "has qrPushSig");
            auto push = as<QRCodeTlv_Sig>(QRCodeTlvFactory::initTlvWithTag(17));
            if (push) {
                push->addSigData(params->qrPushSig);
                cmd->addReqTlv(17, push);
            }
        }
    }
    sig->addSigData(Bytes{0, 0, 0, 1});
    cmd->addReqTlv(22, app);
    cmd->addReqTlv(27, picture);
    cmd->addReqTlv(29, QRCodeTlvFactory::initTlvWithTag(29));
    cmd->addReqTlv(31, QRCodeTlvFactory::initTlvWithTag(31));
    cmd->addReqTlv(102, sig);
    auto packet = encoded(*cmd);
    if (!packet) return sent(kQRCodeNotBuildable);
    qrCodeCmd_ = cmd;
    // The state is set before the send because sent puts it back to idle on a refusal; set
    // afterwards, a refused request would leave the flow busy.
    iQRCodeState_ = kQRCodePictureSent;
    retryAppid_ = appid;
    retrySubAppid_ = subAppid;
    // On a retry, params refers to retryParams_ itself, so that field must not be cleared before
    // this point.
    retryParams_ = params;
    return sent(tran_->sendToXyloginTranECDH(appid, kQRCodeRole, *packet));
}

std::int32_t QRCodeSdk::queryQRconfirm(std::uint32_t appid) {
    if (iQRCodeState_ != kQRCodeIdle) {
        XYLOGIN_LOG(Warn, "Has in Process, return error");
        return kQRCodeBusy;
    }
    XYLOGIN_LOG(Info, "queryQRconfirm enter");
    // The previous command is dropped first, so after an early failure getQueryTlvDataBy cannot
    // return items of an older query.
    qrCodeCmd_ = nullptr;
    const Bytes qrSig = XyloginPlatformData::shared().qrState().qrSig;
    if (qrSig.empty()) {
        XYLOGIN_LOG(Error, "no qrSig");
        return sent(kQRCodeNotBuildable);
    }
    auto cmd = New<QRCodeCmd_0x12>();
    prepareHead(*cmd, 0);
    cmd->dwAppid = appid;
    cmd->qrSig = qrSig;
    auto packet = encoded(*cmd);
    if (!packet) return sent(kQRCodeNotBuildable);
    qrCodeCmd_ = cmd;
    retryAppid_ = appid;
    iQRCodeState_ = kQRCodeQuerySent;
    return sent(tran_->sendToXyloginTranECDH(appid, kQRCodeRole, *packet));
}

// Presents a scanned code together with the account's TGT. A link that does not parse returns 2
// directly without a delegate call, while a missing ticket or a failed build goes through sent and
// reaches the delegate too.
std::int32_t QRCodeSdk::verifyQRCode(const std::string& link, const std::string& account, std::uint32_t appid) {
    XYLOGIN_LOG(Info, "verifyQRCode enter account=%s appid=%u state=%d", account.c_str(), appid, iQRCodeState_);
    if (iQRCodeState_ != kQRCodeIdle) {
        XYLOGIN_LOG(Warn, "Has in Process, return error");
        return kQRCodeBusy;
    }
    auto signature = parseQRCode(link);
    if (!signature) return kQRCodeNoLink;
    const auto uin = source_->uinForAccount(account);
    Ref<MemSig> tgt = uin ? source_->sigByAppid(std::to_string(*uin), appid, "TGT") : nullptr;
    if (!tgt || tgt->sigName != "TGT") {
        XYLOGIN_LOG(Error, "no TGT of the account for appid %u", appid);
        return sent(kQRCodeNotBuildable);
    }
    accountTGTSig_ = tgt;
    ddwAccountUin_ = *uin;
    // A new verify asks afresh whether the password ticket is wanted.
    XyloginPlatformData::shared().qrState().needWta1 = 0;
    auto cmd = New<QRCodeCmd_0x13>();
    prepareHead(*cmd, ddwAccountUin_);
    cmd->dwAppid = tgt->dwAppid;
    cmd->ddwUin = ddwAccountUin_;
    cmd->qrCodeSig = *signature;
    cmd->clientSt = tgt->sig;
    cmd->guid = XyloginPlatformInfo::shared().guid;
    // encodeBody writes guid without a length, so it must be exactly 16 bytes: a 10-byte value
    // gets 6 zero bytes, and a longer one is cut.
    cmd->guid.resize(16, 0);
    const std::string bundle = XyloginPlatformInfo::shared().appMainBundleIndentify;
    cmd->setTlv(9, Bytes(bundle.begin(), bundle.end()));
    cmd->setTlv(12, XyloginPlatformData::shared().identity().generateSecGUID_DA1(
                        static_cast<std::uint32_t>(ddwAccountUin_), tgt->dwAppid, 1,
                        XyloginPlatformInfo::shared().dwDiffTime));
    for (std::uint16_t tag : {std::uint16_t(3), std::uint16_t(5), std::uint16_t(20)}) cmd->addReqTlv(tag);
    for (std::uint16_t tag : extraVerifyTags_) cmd->addReqTlv(tag);
    auto packet = encoded(*cmd);
    if (!packet) return sent(kQRCodeNotBuildable);
    qrCodeCmd_ = cmd;
    iQRCodeState_ = kQRCodeVerifySent;
    return sent(tran_->sendToXyloginTran(std::to_string(ddwAccountUin_), tgt->dwAppid, kQRCodeRole, *packet));
}

bool QRCodeSdk::needsPasswordTicket() const { return XyloginPlatformData::shared().qrState().needWta1 == 1; }

// Adds the ticket entries to the confirm request, writing over caller items with the same tags.
// accountTGTSig_ must be set, which confirmQRCode checks beforehand. The shared tables are read
// into locals under the lock, and the entries are built after its release.
void QRCodeSdk::passwordTicketEntries(std::map<std::uint16_t, Bytes>& entries) {
    auto& platform = XyloginPlatformData::shared();
    auto a1 = New<MemSig>();
    std::optional<Bytes> noPicSig;
    {
        std::lock_guard tables(platform.tablesMutex());
        const auto uin = static_cast<std::uint32_t>(ddwAccountUin_);
        const auto blob = platform.config().pwdSigUser(uin);
        auto& tickets = platform.sigFile().sigDictionary();
        auto user = tickets.find(std::to_string(ddwAccountUin_));
        // Starts true so that a missing blob or user is no error: a1 then stays empty, but the
        // picture-free signature is still looked up. Only a missing key or a failed decode turns
        // it false.
        bool decoded = true;
        if (blob && !blob->empty() && user != tickets.end() && user->second) {
            const auto key = platform.ksidStore().tgtgtKeyFromKeyChain();
            decoded = key && user->second->decodeUserPwdSigData(*blob, accountTGTSig_->dwAppid, *key, *a1) == 0;
            if (!decoded) XYLOGIN_LOG(Error, "decode ERROR");
        }
        // After a failed decode a1 may be partly filled, so a fresh one replaces it and entries 24
        // and 25 both go out empty.
        if (decoded) noPicSig = platform.config().noPicSigUser(uin);
        else a1 = New<MemSig>();
    }
    // The 0x14 reply block is deciphered with this key. It is empty when no ticket was decoded,
    // and a non-empty block then fails the key-size check.
    platform.qrState().scan_A1Key = a1->sigKey;
    auto app = as<QRCodeTlv_22>(QRCodeTlvFactory::initTlvWithTag(22));
    auto misc = as<QRCodeTlv_29>(QRCodeTlvFactory::initTlvWithTag(29));
    if (app) {
        app->setDwAppID(accountTGTSig_->dwAppid);
        entries[22] = app->encodeValue().value_or(Bytes{});
    }
    entries[24] = a1->sig;
    entries[25] = noPicSig.value_or(Bytes{});
    if (misc) entries[29] = misc->getV();
}

// A wrong state, a missing user confirmation or a bad link returns early and leaves the state
// untouched, so a verified code can be confirmed again with corrected input. A failed build or
// refused send goes through sent and drops to idle, after which the code must be verified afresh.
std::int32_t QRCodeSdk::confirmQRCode(const std::string& link, std::int32_t tag, const std::optional<Bytes>& data,
                                      bool userConfirmed) {
    if (iQRCodeState_ != kQRCodeVerified) {
        XYLOGIN_LOG(Warn, "Has in Process, return error");
        return kQRCodeBusy;
    }
    // Signing another device in is the user's decision, taken on screen.
    if (!userConfirmed) {
        XYLOGIN_LOG(Warn, "confirm without the user's confirmation, nothing sent");
        return kQRCodeNotConfirmed;
    }
    XYLOGIN_LOG(Info, "submitQRCode enter");
    auto signature = parseQRCode(link);
    if (!signature || !accountTGTSig_) return kQRCodeNoLink;
    auto cmd = New<QRCodeCmd_0x14>();
    prepareHead(*cmd, ddwAccountUin_);
    cmd->dwAppid = accountTGTSig_->dwAppid;
    cmd->ddwUin = ddwAccountUin_;
    cmd->qrCodeSig = *signature;
    cmd->clientSt = accountTGTSig_->sig;
    cmd->setTlvDic(uploadTlvDataDic_);
    // The uploads serve one confirm only and are gone even if building or sending it then fails.
    uploadTlvDataDic_.clear();
    // This follows setTlvDic, which would otherwise overwrite the item. A tag outside 1 to 63,
    // such as 0, adds nothing and raises no error.
    if (tag >= 1 && tag <= 63) cmd->setTlv(static_cast<std::uint16_t>(tag), data);
    if (needsPasswordTicket()) {
        XYLOGIN_LOG(Info, "TV scan: the password ticket goes along, as the confirming screen said");
        passwordTicketEntries(cmd->reqTlvDataDic);
    }
    auto packet = encoded(*cmd);
    if (!packet) return sent(kQRCodeNotBuildable);
    qrCodeCmd_ = cmd;
    return sent(tran_->sendToXyloginTran(std::to_string(ddwAccountUin_), accountTGTSig_->dwAppid, kQRCodeRole,
                                         *packet));
}

bool QRCodeSdk::addConfirmUploadTlv(std::int32_t tag, const std::optional<Bytes>& data) {
    if (tag < 1 || tag > 64 || !data) return false;
    uploadTlvDataDic_[static_cast<std::uint16_t>(tag)] = *data;
    return true;
}

// With 60 extra tags the sum is 63 and one more is taken; with 61 it is 64 and the call returns
// false. Duplicates are not filtered, so each uses up a place.
bool QRCodeSdk::addVryQRReqTlv(std::uint16_t tag) {
    // The command holds 64 wanted tags, three of them its own.
    if (extraVerifyTags_.size() + kQRCodeVerifyOwnTags >= QRCodeCmd::kMaxWantedTags) return false;
    extraVerifyTags_.push_back(tag);
    return true;
}

std::optional<Bytes> QRCodeSdk::parseQRCode(const std::string& link) { return QRCodeLink::scanSignature(link); }

std::uint32_t QRCodeSdk::getAppidByLoginQRCode(const std::string& link) { return QRCodeLink::appidOf(link); }

// Answers only while the verify is the current command; a confirm replaces it, so the items have
// to be read before that. Tag 13 and a non-empty tag 26 are not found here, because decodeBody
// uses them up.
std::optional<Bytes> QRCodeSdk::getVerifyTlvDataBy(std::int32_t tag) const {
    auto verify = as<QRCodeCmd_0x13>(qrCodeCmd_);
    if (!verify) return std::nullopt;
    auto it = verify->rspTlvDataDic.find(static_cast<std::uint16_t>(tag));
    return it == verify->rspTlvDataDic.end() ? std::nullopt : std::optional<Bytes>(it->second);
}

std::optional<Bytes> QRCodeSdk::getQueryTlvDataBy(std::int32_t tag) const {
    auto query = as<QRCodeCmd_0x12>(qrCodeCmd_);
    if (!query) {
        XYLOGIN_LOG(Error, "getQueryTlvDataBy: no query reply");
        return std::nullopt;
    }
    auto it = query->rspTlvList.find(std::to_string(tag));
    return it == query->rspTlvList.end() ? std::nullopt : std::optional<Bytes>(it->second);
}

void QRCodeSdk::tranSuccessWithData(const Bytes& data) {
    if (data.empty() || !qrCodeCmd_) return;
    const std::uint8_t* cursor = data.data();
    auto left = static_cast<std::int32_t>(data.size());
    if (qrCodeCmd_->decode(cursor, left) != 0) {
        iQRCodeState_ = kQRCodeIdle;
        if (delegate_) delegate_->qrCodeFailed(kQRCodeNotBuildable, std::nullopt);
        return;
    }
    // A decoded reply gives the next key-agreement refusal its one resend again.
    retryTimes_ = 0;
    XYLOGIN_LOG(Info, "qrCode rsp cmd=0x%x result=0x%x", qrCodeCmd_->wCmd, qrCodeCmd_->cResult);
    dispatchReply();
}

void QRCodeSdk::dispatchReply() {
    const std::uint8_t result = qrCodeCmd_->cResult;
    if (auto query = as<QRCodeCmd_0x12>(qrCodeCmd_)) {
        // Set to idle before the delegate is called, so that the delegate can start the next
        // request from within its callback.
        iQRCodeState_ = kQRCodeIdle;
        if (!delegate_) return;
        if (result == 0) delegate_->auth_succ(query->ddwUin);
        else delegate_->auth_failed(result, query->errMsg);
    } else if (auto verify = as<QRCodeCmd_0x13>(qrCodeCmd_)) {
        if (result != 0) {
            iQRCodeState_ = kQRCodeIdle;
            // The server's own text wins; without one the result picks a wording, for example 17
            // gives kWordingQrTimeExpired and 5 falls to kWordingRefressh. The delegate gets code
            // 16 in each case.
            if (!verify->errMsg) {
                auto& wording = XloginWording::singleton();
                verify->errMsg = wording.wording(result == 48   ? kWordingQrNotConformed
                                                 : result == 17 ? kWordingQrTimeExpired
                                                 : result == 16 ? kWordingLoginFailedSoTry
                                                                : kWordingRefressh);
            }
            if (delegate_) delegate_->qrCodeVerify_failed(16, verify->errMsg);
            return;
        }
        iQRCodeState_ = kQRCodeVerified;
        if (delegate_) delegate_->qrCodeVerify_succ(verify->dwStTime, verify->appName, needsPasswordTicket());
    } else if (auto confirm = as<QRCodeCmd_0x14>(qrCodeCmd_)) {
        iQRCodeState_ = kQRCodeIdle;
        if (result != 0) {
            XYLOGIN_LOG(Error, "0x14 return error,cResult=%d", result);
            if (delegate_) delegate_->qrCodeConfirm_failed(16, confirm->errMsg);
            return;
        }
        XYLOGIN_LOG(Info, "0x14 return ok");
        if (delegate_) delegate_->qrCodeConfirm_succ(confirm->dwStTime, confirm->appName);
    } else if (auto picture = as<QRCodeCmd_0x31>(qrCodeCmd_)) {
        iQRCodeState_ = kQRCodeIdle;
        if (result != 0 && result != 2) {
            if (delegate_) delegate_->showQrPic_failed(result, picture->errMsg);
            return;
        }
        // Stored before the delegate is called, so queryQRconfirm finds it even when started from
        // within the picture callback.
        XyloginPlatformData::shared().qrState().qrSig = picture->qrSig;
        XYLOGIN_LOG(Info, "return qrSig (%zu bytes)", picture->qrSig.size());
        if (!delegate_) return;
        if (result == 2) delegate_->showQrPic_succWithPush(picture->qrPicData, picture->dwExpireTime, picture->wQueryTime);
        else delegate_->showQrPic_succ(picture->qrPicData, picture->dwExpireTime, picture->wQueryTime);
    }
}

void QRCodeSdk::tranFailed(int result, const std::optional<std::string>& msg) {
    XYLOGIN_LOG(Info, "iQRCodeState = %d retryTimes=%d", iQRCodeState_, retryTimes_);
    // Must come before the resend below, as getQRPic and queryQRconfirm return busy unless the
    // flow is idle.
    iQRCodeState_ = kQRCodeIdle;
    if (result == kQRCodeEcdhDisabled && retryTimes_ == 0 && qrCodeCmd_) {
        XYLOGIN_LOG(Info, "tranFailed ecdh disabled,qrCodeCmd.wCmd=%d", qrCodeCmd_->wCmd);
        // Raised before the resend, so a second 180 for the same request goes to the delegate
        // instead of looping.
        retryTimes_ = 1;
        // Sent from within the channel's callback, so without key agreement.
        if (as<QRCodeCmd_0x12>(qrCodeCmd_)) {
            queryQRconfirm(retryAppid_);
            return;
        }
        if (as<QRCodeCmd_0x31>(qrCodeCmd_)) {
            getQRPic(retryAppid_, retrySubAppid_, retryParams_);
            return;
        }
    }
    if (!delegate_) return;
    // Codes 1 and 18 reach the delegate as 1 and other codes as 16; a repeated 180 thus arrives as
    // 16 with its message.
    delegate_->qrCodeFailed(result == 18 || result == 1 ? 1 : 16, msg);
}
