/*
 * Keeps the bookkeeping that lets a registration run one step at a time. A step in a derived class
 * checks `context_.regState`, builds a command and hands it to `sendCommand`, which stores it in
 * `regNowCmd` before the transfer starts; `decodeAnswer` later reads the answer into that same
 * object. The next step takes its token from there, so `regNowCmd` is the link between steps.
 * Failures found here set the state to idle before the delegate is told, so its callback finds the
 * flow free.
 */
#include "register/XloginRegisterFlow.h"

#include "log/XyloginLogLine.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "register/RegisterCmd.h"
#include "store/XyloginPlatformData.h"
#include "transfer/XloginTranSdk.h"

XloginRegisterFlow::XloginRegisterFlow(XloginTranCallbackProtocol* front, int country, int language,
                                       std::uint32_t appid, Weak<XloginRegisterCallbackProtocol> delegate)
    : tranSdk_(std::make_unique<XloginTranSdk>(front)), delegate_(std::move(delegate)) {
    ensureSharedPlatformInfo();
    setCountry(country, language);
    context_.regAppid = appid;
}

XloginRegisterFlow::~XloginRegisterFlow() = default;

void XloginRegisterFlow::setCountry(int country, int language) {
    context_.regCountry = static_cast<std::uint8_t>(country);
    context_.regLang = static_cast<std::uint8_t>(language);
}

// Country, language, picture type and app id are kept, so the flow can start again without being
// set up anew.
void XloginRegisterFlow::resetRegProcess() {
    context_.regCheckedAccount.clear();
    context_.regSmsCode.reset();
    context_.regNowCmd.reset();
    context_.regPhoneNo.reset();
    context_.regState = kIdle;
    context_.regType = 0;
    tranSdk_->resetTranProcess();
}

std::optional<Bytes> XloginRegisterFlow::nowToken() const {
    if (!context_.regNowCmd || context_.regNowCmd->tokenData.empty()) return std::nullopt;
    return context_.regNowCmd->tokenData;
}

std::int32_t XloginRegisterFlow::refuseState() {
    XYLOGIN_LOG(Warn, "Has in Process, return error");
    return 6;
}

std::int32_t XloginRegisterFlow::refuseToken() {
    XYLOGIN_LOG(Warn, "Token error, return error");
    // Some callers have already left idle when they look for the token, so the state is put back
    // here.
    context_.regState = kIdle;
    reportFailure(16, std::string("Token error"));
    return 6;
}

void XloginRegisterFlow::reportFailure(std::int32_t code, const std::optional<std::string>& msg) {
    // Counted even when the delegate is gone: `XloginRegisterSdk_v2::tranFailed` compares the
    // count before and after a repeat.
    ++reportedFailures_;
    if (auto target = delegate()) target->regFailed(code, msg);
}

std::int32_t XloginRegisterFlow::sendCommand(const Ref<RegisterCmd>& command, bool ecdh) {
    Bytes packet;
    if (command->encode(packet) != 0) {
        context_.regState = kIdle;
        reportFailure(17, std::nullopt);
        return 17;
    }
    // Reached only after a good encode; a command that fails to encode leaves the previous one,
    // and its token, in place.
    context_.regNowCmd = command;
    const std::int32_t sent = tranSdk_->sendToXyloginTran(0, kRegisterRole, packet, ecdh);
    if (sent != 0) {
        // Nothing went out: no answer will free the flow, so it is freed here.
        XYLOGIN_LOG(Error, "register cmd=0x%x not sent: %d", command->wCmd, sent);
        context_.regState = kIdle;
        // The delegate hears a reduced code and the caller the raw one: for 18 the delegate gets 1
        // while the method returns 18.
        reportFailure(sent == 18 || sent == 1 ? 1 : 16, std::string("transfer refused"));
    }
    return sent;
}

Ref<RegisterCmd> XloginRegisterFlow::decodeAnswer(const Bytes& data) {
    auto command = context_.regNowCmd;
    const std::uint8_t* cursor = data.data();
    std::int32_t left = static_cast<std::int32_t>(data.size());
    const std::uint16_t sentCmd = command ? command->wCmd : 0;
    // An answer naming another command than the one sent is not read as the sent one.
    if (!command || command->decode(cursor, left) != 0 || command->wCmd != sentCmd) {
        XYLOGIN_LOG(Error, "register answer unreadable, %zu bytes", data.size());
        // `registerGetAccount` and `repeatStep` choose their path by `wCmd`, so a failed decode
        // must not leave a foreign number in it.
        if (command) command->wCmd = sentCmd;
        context_.regState = kIdle;
        reportFailure(17, std::nullopt);
        return nullptr;
    }
    return command;
}

void XloginRegisterFlow::storeKsid(const Bytes& ksid, const std::string& account) {
    XyloginPlatformData::shared().config().setKsidToConfig(ksid, account);
}
