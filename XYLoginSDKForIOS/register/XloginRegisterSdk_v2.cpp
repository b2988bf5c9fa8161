/*
 * Runs the version 2 registration, in which phone, SMS, account and email steps each send one
 * command and wait for its answer. Public methods check `context_.regState`, fill a command and
 * save their arguments in the `retry...` fields; `handleAnswer` turns the reply code into the next
 * state and a delegate call. When the transfer fails with 180, `tranFailed` uses those saved
 * arguments to run the step once more through `repeatStep`. The token passes from step to step in
 * `regNowCmd`, so steps must follow one another without a reset between them. An email
 * registration ends later, when the activation link comes back through
 * `registerEmailHandleOpenURL`.
 */
#include "register/XloginRegisterSdk_v2.h"

#include <regex>

#include "XloginErrInfo.h"
#include "crypto/XloginCodec.h"
#include "device/XyloginDeviceFacts.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "packet/XloginByteCursor.h"
#include "log/XyloginLogLine.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "register/RegisterCmd_0x3.h"
#include "register/RegisterCmd_0x4.h"
#include "register/RegisterCmd_0x5.h"
#include "register/RegisterCmd_0x6.h"
#include "register/RegisterCmd_0x7.h"
#include "register/RegisterCmd_0xa.h"
#include "store/MemUserAppidSig.h"
#include "store/XyloginPlatformData.h"
#include "transfer/XloginTranSdk.h"

namespace {
// Length of the text that `upstreamSms` draws for the user to send.
constexpr std::size_t kRegisterUpSmsDigits = 6;
// Length in characters of the password drawn in `registerGetSmsVerifyLoginAccount`.
constexpr std::size_t kRegisterDevicePasswordSize = 16;

Bytes registerU32Item(std::uint32_t value) {
    Bytes out;
    appendU32(out, value);
    return out;
}
}  // namespace

XloginRegisterSdk_v2::XloginRegisterSdk_v2(int country, int language, std::uint32_t appid,
                                           Weak<XloginRegisterCallbackProtocol> delegate)
    : XloginRegisterFlow(this, country, language, appid, std::move(delegate)) {}

XloginRegisterSdk_v2::~XloginRegisterSdk_v2() = default;

// Read when a 0x6 command is built, so it must be set before the account is requested.
// `resetRegProcess` does not clear it.
void XloginRegisterSdk_v2::setRegDevLockFlag(std::uint32_t flag) {
    dwAutoOpenDevLockFlag_ = flag;
    XYLOGIN_LOG(Info, "dwAutoOpenDevLockFlag=%d", flag);
}

// The saved `retry...` arguments stay. They do no harm after a reset, because a repeat also needs
// `regNowCmd`, which the base class clears.
void XloginRegisterSdk_v2::resetRegProcess() {
    regVerifyCodeSig_.reset();
    smsVerifyAccountPending_ = false;
    XloginRegisterFlow::resetRegProcess();
}

bool XloginRegisterSdk_v2::checkEmailFormat(const std::string& text) {
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    return std::regex_match(text, pattern);
}

// ---- steps ----

std::int32_t XloginRegisterSdk_v2::registerCheckAccount(const std::string& account, int type) {
    if (context_.regState != kIdle) return refuseState();
    // A malformed email returns 18 with no delegate call and the state still idle, so the caller
    // has to handle the return value.
    if (type == 3 && !checkEmailFormat(account)) return 18;
    context_.regState = kAccountCheckPending;
    XYLOGIN_LOG(Info, "registerCheckAccount enter，account=%s,type=%d", account.c_str(), type);
    auto command = New<RegisterCmd_0x7>();
    command->wVer = 2;
    context_.regType = static_cast<std::uint32_t>(type);
    // Types 4 and 5 are asked as query type 1, but `regType` above keeps the original value
    // because `newAccount` treats 4 and 5 differently from 1.
    command->cQueryType = type == 4 || type == 5 ? 1 : static_cast<std::uint8_t>(type & 0xFF);
    command->queryStr = account;
    command->dwAppid = context_.regAppid;
    context_.regPhoneNo = account;
    // Saved before the send, since a failed transfer may need them. On a repeat `account` is
    // `retryAccount_` itself, and this is then a harmless assignment of a string to itself.
    retryAccount_ = account;
    retryType_ = type;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk_v2::registerSubmitPhoneNo(const std::string& phone, const std::string& appName,
                                                         const std::string& appVer,
                                                         const std::optional<std::string>& verifyCodeSig) {
    // Stored ahead of the state check, so the signature is kept even if this call is refused.
    // Without a new one, a signature stored earlier is used.
    if (verifyCodeSig) regVerifyCodeSig_ = verifyCodeSig;
    // `kVerifyRequired` is accepted besides idle: after an answer with code 6 the phone is
    // submitted again, this time with the signature from the verification.
    if (context_.regState != kIdle && context_.regState != kVerifyRequired) return refuseState();
    if (context_.regType != 0 && context_.regCheckedAccount.empty()) {
        XYLOGIN_LOG(Warn, "check phone and ID account fail");
        return 6;
    }
    if (!context_.regPhoneNo) context_.regPhoneNo = phone;
    context_.regState = kPhoneSubmitted;
    XYLOGIN_LOG(Warn, "registerSubmitPhoneNo enter");
    auto& platform = XyloginPlatformInfo::shared();
    auto command = New<RegisterCmd_0xa>();
    command->wVer = 2;
    command->phoneNo = phone;
    command->appVer = appVer;
    command->appName = appName;
    command->osVer = platform.iosVer;
    command->cCountry = context_.regCountry;
    command->cLang = context_.regLang;
    command->cSigType = context_.regPicType;
    command->dwClientIp = 0;
    command->dwAppid = context_.regAppid;

    // The last signed-in account and its TGT of this app id, when stored.
    auto& data = XyloginPlatformData::shared();
    if (auto last = data.config().lastLoginUserAccount()) {
        std::optional<std::string> number = *last;
        // A platform name is not a number and has to be looked up first. If the dictionary has no
        // entry, `number` becomes empty and items 2 and 3 are left out.
        if (XyloginConfigStore::isPlatNameAccount(*last)) {
            const auto names = data.config().nameDictionary();
            auto it = names.find(*last);
            number = it == names.end() ? std::nullopt : std::optional<std::string>(it->second);
        }
        if (number && !number->empty()) {
            XYLOGIN_LOG(Info, "UIN:%s, AppId: %d", number->c_str(), context_.regAppid);
            // Held until the ticket has been copied into the command, because `tgt` comes from the
            // shared table.
            std::lock_guard lock(data.tablesMutex());
            auto& tickets = data.sigFile().sigDictionary();
            auto it = tickets.find(*number);
            if (it != tickets.end() && it->second) {
                // Item 2, the account number, goes in when a TGT record exists for this app id;
                // item 3 needs a non-empty signature as well.
                if (auto tgt = it->second->sigByAppid(context_.regAppid, "TGT")) {
                    command->setTlv(2, Bytes(number->begin(), number->end()));
                    if (!tgt->sig.empty()) command->setTlv(3, tgt->sig);
                    XYLOGIN_LOG(Info, "LastUIN:%s, sigA2 len:%zu", number->c_str(), tgt->sig.size());
                }
            }
        }
    }
    command->setTlv(4, platform.guid);
    XYLOGIN_LOG(Info, "register GUID len:%zu", platform.guid.size());
    // Item 6 is set in either case; without a signature it is simply empty.
    const std::string signature = regVerifyCodeSig_.value_or("");
    command->setTlv(6, Bytes(signature.begin(), signature.end()));
    command->setTlv(7, registerU32Item(1));
    XYLOGIN_LOG(Trace, "dwFlag = %u", 1u);
    retryPhoneNo_ = phone;
    retryAppName_ = appName;
    retryAppVer_ = appVer;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk_v2::registerCheckUpSmsState(const std::string& phone) {
    if (context_.regState != kUpSmsAwaited) return refuseState();
    auto token = nowToken();
    if (!token) return refuseToken();
    XYLOGIN_LOG(Info, "registerCheckUpSmsState enter");
    auto command = New<RegisterCmd_0x3>();
    command->wVer = 2;
    command->tokenData = *token;
    command->phoneNo = phone;
    // The SMS text has to travel with the check. `upstreamSms` left it in the answered command,
    // and a repeated check finds it in the failed 0x3, which was given the same text here.
    command->upSmsMsg = context_.regNowCmd->upSmsMsg;
    retryPhoneNo_ = phone;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk_v2::registerResendSms() {
    if (context_.regState != kIdle) return refuseState();
    // The token is looked up before the state changes, so a refusal never leaves idle at all.
    auto token = nowToken();
    if (!token) return refuseToken();
    XYLOGIN_LOG(Info, "registerResendSms enter");
    context_.regState = kResendPending;
    auto command = New<RegisterCmd_0x4>();
    command->wVer = 2;
    command->tokenData = *token;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk_v2::registerSubmitSmsCode(const std::string& code) {
    if (context_.regState != kIdle) return refuseState();
    auto token = nowToken();
    if (!token) return refuseToken();
    XYLOGIN_LOG(Info, "registerSubmitSmsCode enter");
    context_.regState = kCodeOrAccountPending;
    auto command = New<RegisterCmd_0x5>();
    command->wVer = 2;
    command->tokenData = *token;
    command->msgCode = code;
    // Kept in the context because `registerGetAccount` and `registerGetSmsVerifyLoginAccount` send
    // the code again with the account request.
    context_.regSmsCode = code;
    retrySmsCode_ = code;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk_v2::registerGetAccount(const std::string& password, int type) {
    XYLOGIN_LOG(Info, "registerGetAccount enter, state=%u type=%d", context_.regState, type);
    if (context_.regState != kIdle) return refuseState();
    context_.regState = kCodeOrAccountPending;
    auto command = New<RegisterCmd_0x6>();
    command->wVer = 2;
    // A missing token is no refusal here, unlike in the SMS steps. It is copied only when an SMS
    // code is known, so a registration that had no SMS step can still ask for its account.
    if (context_.regSmsCode && context_.regNowCmd) command->tokenData = context_.regNowCmd->tokenData;
    command->cSmsVerifyLoginFlag = 0;
    command->cLang = context_.regLang;
    command->msgCode = context_.regSmsCode;
    command->userPwd = password;
    command->regAccount = context_.regCheckedAccount;
    // The flag comes from the argument, whereas `registerGetSmsVerifyLoginAccount` takes it from
    // `regType`.
    command->cForceFlag = static_cast<std::uint8_t>(type & 0xFF);
    command->appUrl = regAppUrl_;
    command->userNick = regUserNick_;
    command->mGuid = XyloginPlatformInfo::shared().guid;
    command->appName = XyloginDeviceFacts::appMainBundleIndentify();
    command->dwOpenDevLockFlag = dwAutoOpenDevLockFlag_;
    retryUserPwd_ = password;
    // `registerCheckAccount` shares this field. That works because each of the two sets it before
    // sending and a repeat concerns the last command sent.
    retryType_ = type;
    // Both account methods send command 0x6; this flag tells `repeatStep` which of them to run
    // again.
    smsVerifyAccountPending_ = false;
    return sendCommand(command);
}

// Asks for an account without a password from the user: `userPwd` is empty and a random one goes
// out in `mPassWord`. A token is required. A repeat comes through here again and so draws a new
// password.
std::int32_t XloginRegisterSdk_v2::registerGetSmsVerifyLoginAccount(std::uint32_t subAppid) {
    XYLOGIN_LOG(Info, "registerGetSmsVerifyLoginAccount state=%u appid=%u", context_.regState, subAppid);
    if (context_.regState != kIdle) return refuseState();
    auto token = nowToken();
    if (!token) return refuseToken();
    context_.regState = kCodeOrAccountPending;
    // The device password: only its digest is kept, as the sign-in's key.
    auto password = secureRandomText(kRegisterDevicePasswordSize,
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    // No password means no request: the state was already changed above, so it is freed before the
    // failure is reported.
    if (!password) {
        context_.regState = kIdle;
        reportFailure(17, std::nullopt);
        return 17;
    }
    auto command = New<RegisterCmd_0x6>();
    command->wVer = 2;
    command->tokenData = *token;
    command->cSmsVerifyLoginFlag = 1;
    command->dwSubAppid = subAppid;
    command->cLang = context_.regLang;
    command->msgCode = context_.regSmsCode;
    command->userPwd = std::string();
    command->regAccount = context_.regCheckedAccount;
    command->cForceFlag = static_cast<std::uint8_t>(context_.regType & 0xFF);
    command->appUrl = regAppUrl_;
    command->userNick = regUserNick_;
    command->mGuid = XyloginPlatformInfo::shared().guid;
    command->appName = XyloginDeviceFacts::appMainBundleIndentify();
    command->dwOpenDevLockFlag = dwAutoOpenDevLockFlag_;
    command->mPassWord = Bytes(password->begin(), password->end());
    XYLOGIN_LOG(Trace, "smsVerifyLogin valid register: DevLock:%u", dwAutoOpenDevLockFlag_);
    // Runs before the send, so it takes effect even when the request is then refused or fails.
    // Nothing happens when the checked account does not convert to a phone number.
    if (auto phone = XyloginDeviceFacts::PhoneNoConvert(context_.regCheckedAccount))
        XyloginPlatformData::shared().config().clearNameToUin(*phone);
    smsVerifyAccountPending_ = true;
    return sendCommand(command);
}

// Accepts the activation link of an email registration and reports the new account. It returns
// true only if the last command is a successful 0x6, the type is 3 and both values in the link
// match what the flow knows. A reset or a newer command in between replaces that 0x6, and the link
// is then turned down. Refusals return false and do not reach the delegate.
bool XloginRegisterSdk_v2::registerEmailHandleOpenURL(const NSURL& url) {
    if (url.host() != "reg_end") {
        XYLOGIN_LOG(Warn, "url host is %s, return NO", url.host().c_str());
        return false;
    }
    std::optional<std::string> uin, email;
    for (const auto& part : str::components(url.query(), "&")) {
        if (part.rfind("uin=", 0) == 0) uin = part.substr(4);
        else if (part.rfind("email=", 0) == 0) email = str::percentDecode(part.substr(6));
    }
    if (!uin || !email) {
        XYLOGIN_LOG(Warn, "url uin %s, email %s,  return NO", uin.value_or("").c_str(), email.value_or("").c_str());
        return false;
    }
    // The cast gives null both when there is no command and when the last one is of another class.
    auto command = std::dynamic_pointer_cast<RegisterCmd_0x6>(context_.regNowCmd);
    if (!command) {
        XYLOGIN_LOG(Warn, "regNowCmd is not RegisterCmd_0x6 return NO");
        return false;
    }
    if (command->cReplayCode != 0 || context_.regType != 3) {
        XYLOGIN_LOG(Warn, "regNowCmd.cReplayCode %u, regType %u,  return NO", command->cReplayCode, context_.regType);
        return false;
    }
    // The account is the one the server returned; a link naming another one
    // (or another address) is not believed.
    const std::string number = std::to_string(command->llUin);
    if (*uin != number || *email != context_.regCheckedAccount) {
        XYLOGIN_LOG(Warn, "url names another account, return NO");
        return false;
    }
    XYLOGIN_LOG(Info, "url uin %s, email %s,  return YES", uin->c_str(), email->c_str());
    // No password is passed on, since the link does not carry one.
    if (auto target = delegate()) target->regGetAcctount_secc(*email, number, std::nullopt);
    return true;
}

// ---- answers ----

void XloginRegisterSdk_v2::tranSuccessWithData(const Bytes& data) {
    if (data.empty()) return;
    // This local reference keeps the command alive while `handleAnswer` runs, even if a delegate
    // callback starts a new step and `regNowCmd` is replaced.
    auto command = decodeAnswer(data);
    if (!command) return;
    // A readable answer makes the single repeat available again for the next failure with 180.
    retryTimes_ = 0;
    XYLOGIN_LOG(Trace, "Reg rsp cmd=0x%x, replyCode=%u", command->wCmd, command->cReplayCode);
    // Cleared before the handler runs: a delegate may submit the phone again from its callback,
    // and the signature it passes then must not be wiped.
    regVerifyCodeSig_.reset();
    handleAnswer(*command);
}

void XloginRegisterSdk_v2::jump(RegisterCmd& command) {
    context_.regState = kIdle;
    auto target = delegate();
    // The form with the notice is offered first; if the delegate returns false, the form with the
    // address alone is called.
    if (target && !target->regReqFailed_jumpUrl(command.jumpUrl, command.noticeInfo))
        target->regReqFailed_jumpUrl(command.jumpUrl);
}

// Chooses by command first, because the same reply code can mean different things: 3 is a jump to
// an address for 0x3, 0x4, 0x5 and 0xa, but a password refusal for 0x6. The state is set before
// the delegate is called, so a callback can start the next step.
void XloginRegisterSdk_v2::handleAnswer(RegisterCmd& command) {
    auto target = delegate();
    const auto code = command.cReplayCode;
    const auto& notice = command.noticeInfo;
    auto failed = [&](std::int32_t result) {
        context_.regState = kIdle;
        reportFailure(result, notice);
    };
    switch (command.wCmd) {
    case 0x3:
        if (code == 0) {
            context_.regState = kIdle;
            if (target) target->regCheckUpSms_secc();
        } else if (code == 3) {
            jump(command);
        } else if (code == 4) {
            // Still waiting for the user's SMS, so `registerCheckUpSmsState` may be called again.
            context_.regState = kUpSmsAwaited;
            if (target) target->regCheckUpSms_notRecv(command.wNextCheckTime, command.wTotalTimeOver);
        } else if (code == 118) {
            context_.regState = kIdle;
            if (target) target->regCheckUpSms_codeFailed(notice);
        } else {
            failed(16);
        }
        break;
    case 0x4:
    case 0xa:
        if (code == 0) {
            context_.regState = kIdle;
            if (target) target->regReqSmsCode_secc(command.returnInfo);
        } else if (code == 2) {
            context_.regState = kUpSmsAwaited;
            upstreamSms(command);
        } else if (code == 3) {
            jump(command);
        } else if (code == 5) {
            context_.regState = kIdle;
            if (target) target->regReqSmsCode_nextResentTime(command.wNextResendTime, command.wTotalTimeOver);
        } else if (code == 6) {
            auto info = New<XloginErrInfo>(6, std::string(), notice);
            info->sErrorAdd = command.jumpUrl.value_or("");
            // Set before the callback so that `registerSubmitPhoneNo` is accepted from inside it.
            // If there is no delegate, or it returns false, `failed` brings the flow back to idle
            // and reports 17.
            context_.regState = kVerifyRequired;
            if (!target || !target->regFailedWithErrInfo(6, info)) failed(17);
        } else if (code == 44) {
            context_.regState = kIdle;
            if (!target || !target->regFailedWithErrInfo(44, New<XloginErrInfo>(44, std::string(), std::nullopt)))
                reportFailure(17, notice);
        } else {
            failed(16);
        }
        break;
    case 0x5:
        if (code == 0) {
            context_.regState = kIdle;
            if (target) target->regCheckSmsCode_secc();
        } else if (code == 3) {
            jump(command);
        } else if (code == 118) {
            context_.regState = kIdle;
            if (target) target->regCheckSmsCode_codeFailed(notice);
        } else {
            failed(16);
        }
        break;
    case 0x6:
        if (code == 0) {
            context_.regState = kIdle;
            newAccount(command);
        } else if (code == 1 || code == 2 || code == 3 || code == 126) {
            context_.regState = kIdle;
            if (target) target->regGetAcctount_pwdFailed(notice);
        } else {
            failed(16);
        }
        break;
    case 0x7: accountCheckAnswered(command); break;
    default: break;
    }
}

// Tells the user which SMS to send. For 0xa the delegate is first offered the JSON form, and if it
// accepts, the server's text stands. Otherwise, and for 0x4, six digits are drawn here and replace
// it.
void XloginRegisterSdk_v2::upstreamSms(RegisterCmd& command) {
    context_.regSmsCode = command.upSmsMsg;
    auto target = delegate();
    if (command.wCmd == 0xa && target &&
        target->regReqSmsCode_needUpSmsWithJsonData(command.upSmsNo, command.upSmsMsg, command.jsonData)) {
        XYLOGIN_LOG(Info, "Register callback up msg with json, %zu bytes", command.jsonData.size());
    } else {
        // The text the user sends proves the phone: drawn from the secure source.
        auto digits = secureRandomText(kRegisterUpSmsDigits, "0123456789");
        if (!digits) {
            // `handleAnswer` has already moved to `kUpSmsAwaited`; with no text to send, that wait
            // could not end, so the flow is freed.
            context_.regState = kIdle;
            reportFailure(17, std::nullopt);
            return;
        }
        // Written back into the command, because `registerCheckUpSmsState` reads the text from
        // there when it asks whether the SMS arrived.
        command.upSmsMsg = *digits;
        if (target) target->regReqSmsCode_needUpSms(command.upSmsNo, command.upSmsMsg);
    }
    XYLOGIN_LOG(Info, "Up SMS number=%s", command.upSmsNo.value_or("").c_str());
}

void XloginRegisterSdk_v2::newAccount(RegisterCmd& answered) {
    auto& command = static_cast<RegisterCmd_0x6&>(answered);
    const std::string number = std::to_string(command.llUin);
    XYLOGIN_LOG(Trace, "Account=%s, UIN = %s, Len=%zu", context_.regCheckedAccount.c_str(), number.c_str(),
                command.freeSigData.size());
    auto target = delegate();
    // Copied before any callback, so a reset made by the delegate does not change the choices
    // below.
    const auto type = context_.regType;
    // An email account still has to be activated, so the ksid is stored under the address and the
    // delegate hears of the activation only. The account itself is reported from
    // `registerEmailHandleOpenURL`.
    if (type == 3) {
        storeKsid(command.freeSigData, context_.regCheckedAccount);
        if (target) target->regEmailActivation_secc(command.jumpEmailUrl);
        return;
    }
    storeKsid(command.freeSigData, number);
    // Types 0, 4 and 5 are reported by number: with `llUin` 10001 both account and number are
    // "10001". Other types, such as 1, report the checked account beside the number.
    const std::string account = type == 0 || type == 4 || type == 5 ? number : context_.regCheckedAccount;
    if (target) target->regGetAcctount_secc(account, number, command.userPwd);
    if (type == 1 && target) {
        XYLOGIN_LOG(Trace, "msg valid len: %zu", command.msgValidSig.size());
        target->regPhoneNoActivation_secc(command.msgValidSig);
    }
}

void XloginRegisterSdk_v2::accountCheckAnswered(RegisterCmd& answered) {
    auto& command = static_cast<RegisterCmd_0x7&>(answered);
    // Stored whatever the reply code, so even a failed check replaces the account of an earlier
    // one.
    context_.regCheckedAccount = command.queryStr.value_or("");
    context_.regState = kIdle;
    auto target = delegate();
    const auto code = command.cReplayCode;
    if (code == 0 || code == 2) {
        // Codes 0 and 2 both count as success; the argument is true for 0 and false for 2.
        if (target) target->regCheck_secc(code == 0);
        return;
    }
    if (code == 1 || code == 3 || code == 5) {
        const bool flag = code != 3;
        auto info = New<XloginErrInfo>(code, std::string(), command.noticeInfo);
        info->sErrorAdd = command.bindingUin.value_or("");
        if (!target) return;
        // Three forms of the same callback are tried from the richest to the plainest. The first
        // two return whether the delegate took them, so it hears the result once through the form
        // it handles.
        if (!target->regCheck_accountFailedWithErrInfo(flag, info) &&
            !target->regCheck_accountFailed(flag, code, command.noticeInfo))
            target->regCheck_accountFailed(flag, command.noticeInfo);
        return;
    }
    reportFailure(16, command.noticeInfo);
}

// Ends the step, or repeats it once if the result is 180 and a command is known. Other results are
// reported as 1 when they are 1 or 18, and as 16 otherwise. A second 180 before a readable answer
// is reported as 16.
void XloginRegisterSdk_v2::tranFailed(int result, const std::optional<std::string>& msg) {
    // Must come before the repeat, since most step methods refuse to run unless the state is idle.
    context_.regState = kIdle;
    XYLOGIN_LOG(Info, "retryTimes=%d", retryTimes_);
    if (result == 180 && retryTimes_ == 0 && context_.regNowCmd) {
        retryTimes_ = 1;
        const auto cmd = context_.regNowCmd->wCmd;
        XYLOGIN_LOG(Info, "tranFailed ecdh disabled,regNowCmd.wCmd=%d", cmd);
        const std::size_t reportedBefore = reportedFailures_;
        const std::int32_t repeated = repeatStep(cmd);
        // A repeat that did not go out ends the step: reported once, by the
        // step itself (a refused send, a missing token) or here.
        if (repeated != 0) {
            context_.regState = kIdle;
            // If the repeat reported its own failure, the count has grown and nothing is added. A
            // refusal that reports nothing, such as the 6 for an unknown command, leaves it equal
            // and is reported here.
            if (reportedFailures_ == reportedBefore) reportFailure(16, msg);
        }
    } else if (result == 180) {
        reportFailure(16, msg);
    } else {
        reportFailure(result == 1 || result == 18 ? 1 : 16, msg);
    }
    // Comes after the repeat, because a repeated 0xa still needs the signature. By then it has
    // been copied into the new command.
    regVerifyCodeSig_.reset();
}

// Runs the step again through its public method, which builds a new command from the saved
// arguments. The token comes from the failed command, still in `regNowCmd`. The caller must have
// set the state to idle.
std::int32_t XloginRegisterSdk_v2::repeatStep(std::uint16_t cmd) {
    switch (cmd) {
    case 0x3:
        // The check waits for the user's SMS: back in its state, it goes out again.
        context_.regState = kUpSmsAwaited;
        return registerCheckUpSmsState(retryPhoneNo_);
    case 0x4: return registerResendSms();
    case 0x5: return registerSubmitSmsCode(retrySmsCode_);
    case 0x6:
        if (smsVerifyAccountPending_) {
            // The sub app id has no field of its own for repeats, so it is read back from the
            // failed command.
            auto command = std::dynamic_pointer_cast<RegisterCmd_0x6>(context_.regNowCmd);
            return registerGetSmsVerifyLoginAccount(command ? command->dwSubAppid : 0);
        }
        return registerGetAccount(retryUserPwd_, retryType_);
    case 0x7: return registerCheckAccount(retryAccount_, retryType_);
    case 0xa: return registerSubmitPhoneNo(retryPhoneNo_, retryAppName_, retryAppVer_, regVerifyCodeSig_);
    // Nothing is sent and nothing reported here; `tranFailed` sees the non-zero result and tells
    // the delegate.
    default: return 6;
    }
}
