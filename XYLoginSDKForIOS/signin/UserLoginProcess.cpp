/*
 * Carries one sign-in between its caller and the protocol engine it owns. Each request records its
 * function code in nowCltFunction_, then passes to the engine, whose immediate value goes straight
 * back to the caller. The engine reports through the delegate callbacks: reply outcomes are
 * relayed to theDelegate_, while tried hosts and the ECDH signature are kept here. The account,
 * password and ticket live in members, so resetLoginProcess has to run between two sign-ins.
 */
#include "signin/UserLoginProcess.h"

#include <atomic>

#include "log/ErrorLogReport.h"
#include "log/ProcessLogReport.h"
#include "signin/XloginTipsAlert.h"
#include "log/XyloginLogLine.h"
#include "signin/XloginSelfCallBackProcotol.h"
#include "store/XloginTicketSource.h"
#include "store/XyloginPlatformData.h"

namespace {
// One counter for every process of the app: 0, 10, 20, ...
std::atomic<std::uint32_t> gNextLoginProcessIndex{0};
constexpr std::uint32_t kLoginProcessIndexStep = 10;
}  // namespace

// The atomic fetch_add yields the value before the addition, so processes made on different
// threads still get different indexes. The engine receives this before the later members are
// initialised, so its constructor must not call back.
UserLoginProcess::UserLoginProcess(std::uint16_t clientVer, std::uint32_t pubNo, std::uint32_t clientType,
                                   XloginSelfCallBackProcotol* theDelegate)
    : xloginProtocol_(std::make_unique<XloginProtocol>(clientVer, pubNo, clientType, this)),
      theDelegate_(theDelegate),
      logBook_(New<ProcessLogReport>(XloginTicketSource::stored())),
      dwProcessIndex_(gNextLoginProcessIndex.fetch_add(kLoginProcessIndexStep)) {}

UserLoginProcess::~UserLoginProcess() {
    XYLOGIN_LOG(Info, "LoginProcess dealloc index=%u", dwProcessIndex_);
    // Late engine events must not reach a freed process.
    xloginProtocol_->setDelegate(nullptr);
    xloginProtocol_->disconnect();
}

// Also gives the process back to the pool by clearing isInUse, so a caller that keeps the process
// must claim it after this call, not before.
void UserLoginProcess::resetLoginProcess() {
    XYLOGIN_LOG(Info, "resetLoginProcess: %u", dwProcessIndex_);
    ++resetGeneration_;
    xloginProtocol_->resetProtocol();
    tmpUserAccount.clear();
    tmpUserPasswd = std::monostate{};
    tmpNoPicSig.clear();
    // A fresh object instead of null, because loginWithPasswd dereferences tmpTGTGT without a
    // check.
    tmpTGTGT = New<MemSig>();
    hasNewTGTGT = false;
    iLoginState_ = kXloginStateNone;
    iInProcess = 0;
    isInUse = false;
    nowCltFunction_ = 0;
    isEcdhBack_ = 0;
    ecdhBackSig_.clear();
    retryHost_.clear();
}

void UserLoginProcess::setProtocolDispatchQueue(std::shared_ptr<DispatchQueue> queue) {
    xloginProtocol_->setProtocolDispatchQueue(std::move(queue));
}


// The code is stored before the engine runs, so a callback raised during the call already sees
// this request. It stays set whatever the engine returns.
int UserLoginProcess::loginWithPasswd(const std::optional<Bytes>& noPicSig, std::uint8_t loginFlag) {
    nowCltFunction_ = kXloginFunctionLoginWithPasswd;
    return xloginProtocol_->loginWithPasswd(*tmpTGTGT, noPicSig, loginFlag);
}

int UserLoginProcess::checkPic() {
    nowCltFunction_ = kXloginFunctionCheckPic;
    return xloginProtocol_->checkPic();
}

int UserLoginProcess::refreshPic() {
    nowCltFunction_ = kXloginFunctionRefreshPic;
    return xloginProtocol_->refreshPic();
}

int UserLoginProcess::nameToUin() {
    nowCltFunction_ = kXloginFunctionNameToUin;
    return xloginProtocol_->nameToUin();
}

int UserLoginProcess::checkSmsCode() {
    nowCltFunction_ = kXloginFunctionCheckSms;
    return xloginProtocol_->checkSmsCode();
}

int UserLoginProcess::refreshSmsCode() {
    nowCltFunction_ = kXloginFunctionRefreshSms;
    return xloginProtocol_->refreshSmsCode();
}

int UserLoginProcess::exchangeSig(const MemSig& tgt) {
    nowCltFunction_ = kXloginFunctionExchangeSig;
    return xloginProtocol_->exchangeSig(tgt);
}

int UserLoginProcess::exchangeSigWithNoPicSig(const MemSig& a1, const std::optional<Bytes>& noPicSig) {
    nowCltFunction_ = kXloginFunctionExchangeSigA1;
    return xloginProtocol_->exchangeSigWithNoPicSig(a1, noPicSig);
}

int UserLoginProcess::checkChallenge(std::uint32_t calUsedMs) {
    nowCltFunction_ = kXloginFunctionCheckChallenge;
    return xloginProtocol_->checkChallenge(calUsedMs);
}

int UserLoginProcess::quickLogin(const MemSig& a1, const std::optional<Bytes>& noPicSig) {
    nowCltFunction_ = kXloginFunctionQuickLogin;
    return xloginProtocol_->quickLogin(a1, noPicSig);
}

int UserLoginProcess::exchangeSigByD2(const MemSig& tgt, const MemSig& d2) {
    nowCltFunction_ = kXloginFunctionExchangeSigD2;
    return xloginProtocol_->exchangeSigByD2(tgt, d2);
}

int UserLoginProcess::checkSmsVerifyLoginAccount() {
    nowCltFunction_ = kXloginFunctionSmsVerifyAccount;
    return xloginProtocol_->checkSmsVerifyLoginAccount();
}

// Function codes and login states number this step differently: the code check is function 13 but
// state 12, and function 12 is the account check. The two values must not be interchanged.
int UserLoginProcess::checkSmsVerifyLoginCode() {
    nowCltFunction_ = kXloginFunctionSmsVerifyCode;
    return xloginProtocol_->checkSmsVerifyLoginCode();
}

int UserLoginProcess::refreshSmsVerifyLoginCode() {
    nowCltFunction_ = kXloginFunctionSmsVerifyRefresh;
    return xloginProtocol_->refreshSmsVerifyLoginCode();
}

int UserLoginProcess::negotiateSecGUID() {
    nowCltFunction_ = kXloginFunctionNegotiateSecGUID;
    return xloginProtocol_->negotiateSecGUID();
}

// The flag is raised even for an empty signature, so it tells that one was set, not that it has
// bytes.
void UserLoginProcess::setEcdhBackSig(const Bytes& sig) {
    isEcdhBack_ = 1;
    ecdhBackSig_ = sig;
    XYLOGIN_LOG(Info, "ECDHBackSig flag:%u, 0x172 len:%zu", isEcdhBack_, sig.size());
}

void UserLoginProcess::resetEcdhBackSig() {
    XYLOGIN_LOG(Info, "reset ECDH, cur flag:%u.", isEcdhBack_);
    isEcdhBack_ = 0;
    ecdhBackSig_.clear();
    nowCltFunction_ = 0;
}

void UserLoginProcess::protocolShowTips(const XloginTlv_0x149& tips) { XloginTipsAlert::show(tips); }

void UserLoginProcess::uploadLogWithDay(const std::string& day) {
    XYLOGIN_LOG(Info, "upload log of day %s", day.c_str());
    ErrorLogReport::singleton().uploadLogWithDay(day);
}

// The cast through uint8_t prevents sign extension: -1 is stored as 255, not 4294967295. The entry
// is keyed by tmpUserAccount, so this must run before a reset empties it.
void UserLoginProcess::protocolSetPwdFlag(std::int8_t flag) {
    pwdFlag_ = flag;
    XyloginPlatformData::shared().config().setNoPwdFlagToConfig(static_cast<std::uint32_t>(static_cast<std::uint8_t>(flag)),
                                                                 tmpUserAccount);
}

// A repeated retry number overwrites its earlier entry. The map sorts by text, so "retry10" comes
// before "retry2".
void UserLoginProcess::protocolRetryHost(int retry, const std::string& host, std::uint16_t port, long error) {
    retryHost_["retry" + std::to_string(retry)] = {
        {"hostname", host}, {"port", std::to_string(port)}, {"error", std::to_string(error)}};
}

void UserLoginProcess::protocolRemoveSig(const std::string& name, std::uint32_t uin, std::uint32_t appid) {
    auto& platform = XyloginPlatformData::shared();
    std::lock_guard lock(platform.tablesMutex());
    platform.sigFile().removeSig(name, uin, appid);
}

// Once the delegate has been set to null, outcomes are dropped here.
void UserLoginProcess::protocolReplyOutcome(const XloginReplyOutcome& outcome) {
    if (theDelegate_) theDelegate_->processOutcome(*this, outcome);
}
