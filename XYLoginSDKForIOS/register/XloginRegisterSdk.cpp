/*
 * Runs a registration as a chain of requests, each opened by a public method and closed by
 * `tranSuccessWithData` or `tranFailed`. The usual order is an optional account check, the phone
 * number, a picture code or an SMS sent by the user if the server asks for one, the SMS code, and
 * last the password that yields the account. `context_.regState` decides which method may run
 * next, and the command left in `regNowCmd` supplies the token and other data for it. Answer
 * handlers set the new state before they call the delegate, so the delegate can start the next
 * step from inside its callback.
 */
#include "register/XloginRegisterSdk.h"

#include "device/XyloginDeviceFacts.h"
#include "log/XyloginLogLine.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "register/RegisterCmd_0x1.h"
#include "register/RegisterCmd_0x2.h"
#include "register/RegisterCmd_0x3.h"
#include "register/RegisterCmd_0x4.h"
#include "register/RegisterCmd_0x5.h"
#include "register/RegisterCmd_0x6.h"
#include "register/RegisterCmd_0x7.h"

XloginRegisterSdk::XloginRegisterSdk(int country, int language, std::uint32_t appid,
                                     Weak<XloginRegisterCallbackProtocol> delegate)
    : XloginRegisterFlow(this, country, language, appid, std::move(delegate)) {}

XloginRegisterSdk::~XloginRegisterSdk() = default;

std::int32_t XloginRegisterSdk::registerCheckAccount(const std::string& account, int type) {
    if (context_.regState != kIdle) return refuseState();
    context_.regState = kAccountCheckPending;
    XYLOGIN_LOG(Info, "registerCheckAccount enter");
    auto command = New<RegisterCmd_0x7>();
    context_.regType = static_cast<std::uint32_t>(type);
    command->cQueryType = static_cast<std::uint8_t>(type & 0xFF);
    command->queryStr = account;
    command->dwAppid = context_.regAppid;
    // The checked text takes the phone's place here, and `registerSubmitPhoneNo` leaves it alone
    // until `resetRegProcess` clears it.
    context_.regPhoneNo = account;
    return sendCommand(command);
}

// The second argument is not used: the command carries the bundle identifier as its app name. Both
// checks on the account below return 6 without telling the delegate and leave the state idle, so
// the caller must act on the return value.
std::int32_t XloginRegisterSdk::registerSubmitPhoneNo(const std::string& phone, const std::string&,
                                                      const std::string& appVer) {
    if (context_.regState != kIdle) return refuseState();
    // With `regType` 0 no account check is needed first. With another type the check must have
    // been answered and have left a non-empty account, or the phone is refused.
    if (context_.regType != 0 && context_.regCheckedAccount.empty()) {
        XYLOGIN_LOG(Warn, "check phone and ID account fail");
        return 6;
    }
    if (context_.regType == 1 && context_.regCheckedAccount != phone) {
        XYLOGIN_LOG(Warn, "phone %s and account %s is not the same", phone.c_str(), context_.regCheckedAccount.c_str());
        return 6;
    }
    if (!context_.regPhoneNo) context_.regPhoneNo = phone;
    context_.regState = kPhoneSubmitted;
    XYLOGIN_LOG(Warn, "registerSubmitPhoneNo enter");
    auto command = New<RegisterCmd_0x1>();
    command->phoneNo = phone;
    command->appVer = appVer;
    command->appName = XyloginDeviceFacts::appMainBundleIndentify();
    command->osVer = XyloginPlatformInfo::shared().iosVer;
    command->cCountry = context_.regCountry;
    command->cLang = context_.regLang;
    command->cSigType = context_.regPicType;
    command->dwClientIp = 0;
    command->dwAppid = context_.regAppid;
    command->imei = std::string();
    command->iccid = std::string();
    return sendCommand(command);
}

// Runs only after an answer with code 1, which leaves the flow in `kPictureAwaited`. The token and
// `picSigData` both come from that answered command, so they must be read before `sendCommand`
// puts the new command in its place.
std::int32_t XloginRegisterSdk::registerCheckPicCode(const std::string& code, std::uint8_t type) {
    if (context_.regState != kPictureAwaited) return refuseState();
    auto token = nowToken();
    if (!token) return refuseToken();
    auto command = New<RegisterCmd_0x2>();
    command->tokenData = *token;
    command->picSigData = context_.regNowCmd->picSigData;
    command->verifyCode = code;
    command->cType = type;
    return sendCommand(command);
}

// Can be called repeatedly: an answer with code 4 leaves the flow in `kUpSmsAwaited`, and the next
// check takes its token from the command just answered.
std::int32_t XloginRegisterSdk::registerCheckUpSmsState(const std::string& phone) {
    if (context_.regState != kUpSmsAwaited) return refuseState();
    auto token = nowToken();
    if (!token) return refuseToken();
    auto command = New<RegisterCmd_0x3>();
    command->tokenData = *token;
    command->phoneNo = phone;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk::registerResendSms() {
    if (context_.regState != kIdle) return refuseState();
    // The state changes before the token is looked up; if there is none, `refuseToken` sets it
    // back to idle.
    context_.regState = kResendPending;
    auto token = nowToken();
    if (!token) return refuseToken();
    auto command = New<RegisterCmd_0x4>();
    command->tokenData = *token;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk::registerSubmitSmsCode(const std::string& code) {
    if (context_.regState != kIdle) return refuseState();
    context_.regState = kCodeOrAccountPending;
    auto token = nowToken();
    if (!token) return refuseToken();
    auto command = New<RegisterCmd_0x5>();
    command->tokenData = *token;
    command->msgCode = code;
    context_.regSmsCode = code;
    return sendCommand(command);
}

std::int32_t XloginRegisterSdk::registerGetAccount(const std::string& password) {
    if (context_.regState != kIdle) return refuseState();
    context_.regState = kCodeOrAccountPending;
    auto token = nowToken();
    if (!token) return refuseToken();
    auto command = New<RegisterCmd_0x6>();
    command->cLang = context_.regLang;
    command->tokenData = *token;
    // The SMS code is taken from the previous command. After a 0x5 it is the code just submitted;
    // after a 0x6 it is handed on, so a new password can be tried after a refusal without another
    // SMS code. `previous` can't be null here because `nowToken` has found a token in it. The
    // casts rely on `wCmd` telling the class of the command.
    if (auto previous = context_.regNowCmd; previous->wCmd == 0x5)
        command->msgCode = static_cast<RegisterCmd_0x5&>(*previous).msgCode;
    else if (previous->wCmd == 0x6)
        command->msgCode = static_cast<RegisterCmd_0x6&>(*previous).msgCode;
    command->userPwd = password;
    command->regAccount = context_.regCheckedAccount;
    command->cForceFlag = static_cast<std::uint8_t>(context_.regType & 0xFF);
    return sendCommand(command);
}

// ---- answers ----

void XloginRegisterSdk::tranSuccessWithData(const Bytes& data) {
    // An empty answer is ignored and the state stays as it was, so the step still counts as
    // pending.
    if (data.empty()) return;
    auto command = decodeAnswer(data);
    if (!command) return;
    XYLOGIN_LOG(Info, "Reg rsp cmd=0x%x, replayCode=%u", command->wCmd, command->cReplayCode);
    auto target = delegate();
    const auto code = command->cReplayCode;
    switch (command->wCmd) {
    case 0x1:
    case 0x2:
    case 0x3:
    case 0x4: phoneStepAnswered(*command); break;
    case 0x5:
        context_.regState = kIdle;
        if (code == 0) {
            if (target) target->regStep2_secc();
        } else if (code == 118) {
            // Code 118 is told apart from other failures: the state is idle and the command with
            // its token is kept, so another code can be submitted.
            if (target) target->regStep2_codeFailed(command->noticeInfo);
        } else {
            reportFailure(16, command->noticeInfo);
        }
        break;
    case 0x6:
        context_.regState = kIdle;
        if (code == 0) newAccount(*command);
        else if (code == 1 || code == 2 || code == 3 || code == 126) {
            if (target) target->regStep3_pwdFailed(command->noticeInfo);
        } else {
            reportFailure(16, command->noticeInfo);
        }
        break;
    case 0x7: accountCheckAnswered(*command); break;
    default: break;
    }
}

// Shared by commands 0x1 to 0x4, so the reply code alone picks the next state. Codes 1 and 2 wait
// for a picture code or for the user's SMS, 4 goes on waiting for that SMS, and the rest leave the
// flow idle.
void XloginRegisterSdk::phoneStepAnswered(RegisterCmd& command) {
    auto target = delegate();
    switch (command.cReplayCode) {
    case 0:
        context_.regState = kIdle;
        if (target) target->regStep1_secc(command.returnInfo);
        break;
    case 1:
        context_.regState = kPictureAwaited;
        if (target) target->regStep1_needPic(command.picData);
        break;
    case 2:
        context_.regState = kUpSmsAwaited;
        if (target) target->regStep1_upSms(command.upSmsNo, command.upSmsMsg);
        break;
    case 3:
        context_.regState = kIdle;
        if (target) target->regStep1_jumpUrl(command.jumpUrl);
        break;
    case 4:
        context_.regState = kUpSmsAwaited;
        if (target) target->regStep1_notRecvUpSms(command.wNextCheckTime, command.wTotalTimeOver);
        break;
    case 5:
        context_.regState = kIdle;
        if (target) target->regStep1_nextResentTime(command.wNextResendTime, command.wTotalTimeOver);
        break;
    default:
        context_.regState = kIdle;
        reportFailure(16, command.noticeInfo);
        break;
    }
}

void XloginRegisterSdk::newAccount(RegisterCmd& answered) {
    auto& command = static_cast<RegisterCmd_0x6&>(answered);
    XYLOGIN_LOG(Info, "uin = %llu", static_cast<unsigned long long>(command.llUin));
    auto target = delegate();
    // A registration with a type is known by the account that was checked, one without by its
    // number. With `regType` 0 and `llUin` 10001, both the ksid and the callback use "10001".
    if (context_.regType != 0) {
        storeKsid(command.freeSigData, context_.regCheckedAccount);
        if (target) target->regStep3_secc(context_.regCheckedAccount, command.userPwd);
        return;
    }
    const std::string number = std::to_string(command.llUin);
    storeKsid(command.freeSigData, number);
    if (target) target->regStep3_secc(number, command.userPwd);
}

void XloginRegisterSdk::accountCheckAnswered(RegisterCmd& answered) {
    auto& command = static_cast<RegisterCmd_0x7&>(answered);
    context_.regState = kIdle;
    auto target = delegate();
    const auto code = command.cReplayCode;
    if (code != 0 && code != 1 && code != 5) {
        reportFailure(16, command.noticeInfo);
        return;
    }
    // Kept for codes 0, 1 and 5 alike, and before the delegate is looked at, so the context is
    // right even without one. A missing `queryStr` leaves it empty, which makes
    // `registerSubmitPhoneNo` refuse any type but 0.
    context_.regCheckedAccount = command.queryStr.value_or("");
    if (!target) return;
    // The delegate gets a translated code: reply 1 becomes 22 and reply 5 becomes 21.
    if (code == 0) target->regStep0_secc();
    else target->regStep0_accountFailed(command.noticeInfo, code == 1 ? 22 : 21);
}

// The transfer's result and text are dropped, and the delegate hears 16 with no message. The last
// command stays in `regNowCmd`.
void XloginRegisterSdk::tranFailed(int, const std::optional<std::string>&) {
    context_.regState = kIdle;
    reportFailure(16, std::nullopt);
}
