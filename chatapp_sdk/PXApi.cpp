/*
 * Sends requests and responses to the chat app by opening URLs, and turns the URLs that come back
 * into delegate calls. A request becomes either a command URL through sendCommand or an
 * AppCommunicateData record that a short URL announces. Both ways arm PXApiReplyGate before the
 * open, and an incoming answer must spend that entry before it is delivered. The registered id,
 * the flag and the pending account are shared by all of this, and reply URLs are recognised by the
 * registered id, so registration has to come first.
 */
#include "PXApi.h"

#include "Auth/WapAuthHandler.h"
#include "Format/AppCommunicate.h"
#include "Format/AppCommunicateData.h"
#include "Objects/AddCardToPXCardPackageReq.h"
#include "Objects/CreateChatRoomReq.h"
#include "Objects/CreateChatRoomResp.h"
#include "Objects/GetMessageFromPXReq.h"
#include "Objects/HBReq.h"
#include "Objects/JoinChatRoomReq.h"
#include "Objects/JoinChatRoomResp.h"
#include "Objects/JumpToBizProfileReq.h"
#include "Objects/JumpToBizWebviewReq.h"
#include "Objects/LaunchFromPXReq.h"
#include "Objects/OpenRankListReq.h"
#include "Objects/OpenTempSessionReq.h"
#include "Objects/OpenWebviewReq.h"
#include "Objects/PXChooseCardReq.h"
#include "Objects/PXChooseInvoiceReq.h"
#include "Objects/PayReq.h"
#include "Objects/SendAuthReq.h"
#include "Objects/SendAuthResp.h"
#include "Objects/SendMessageToPXResp.h"
#include "Objects/ShowMessageFromPXReq.h"
#include "PXApiDelegate.h"
#include "PXApiReplyGate.h"
#include "Register/YFApiRegister.h"
#include "Util/ParlaApiUtil.h"
#include "uikit/UIApplication.h"

namespace {

struct PXApiState {
    std::optional<std::string> appId;
    std::uint64_t flag = 0;
    // Taken from the chat app's last record and copied into the next packed one; a stored record,
    // openPXApp and commands that clear the account drop it.
    std::optional<std::string> pendingAccount;
};

// The static local is built on first use, so it does not depend on the order in which source files
// are initialised.
PXApiState& pxApiState() {
    static PXApiState state;
    return state;
}

// No URL counts as a failed open, so callers can pass a builder's result straight in.
bool pxOpen(const std::optional<NSURL>& url) { return url && UIApplication::sharedApplication()->openURL(*url); }

template <class T>
bool pxIs(const Ref<BaseReq>& request) {
    return dynamic_cast<T*>(request.get()) != nullptr;
}

// Gives null on a mismatch and shares ownership on a match, which lets sendReq test and bind in
// one condition.
template <class T>
Ref<T> pxAs(const Ref<BaseReq>& request) {
    return std::dynamic_pointer_cast<T>(request);
}

}  // namespace

bool PXApi::registerApp(const std::optional<std::string>& appId) { return registerApp(appId, std::nullopt); }

bool PXApi::registerApp(const std::optional<std::string>& appId, const std::optional<std::string>& description) {
    if (!appId) return false;
    // Stored before YFApiRegister is called, so the id stays set even when that call returns
    // false.
    pxApiState().appId = appId;
    return YFApiRegister::registerApp(appId, description, 0);
}

void PXApi::setRegisteredAppIdForTesting(std::optional<std::string> appId) { pxApiState().appId = std::move(appId); }

void PXApi::registerAppSupportContentFlag(std::uint64_t flag) { pxApiState().flag = flag; }

const std::optional<std::string>& PXApi::registeredAppId() { return pxApiState().appId; }

const std::optional<std::string>& PXApi::pendingConversationAccount() { return pxApiState().pendingAccount; }

void PXApi::resetForTesting() {
    // Assigning a fresh value clears all three fields; the gate and YFApiRegister keep state of
    // their own and need their own reset.
    pxApiState() = PXApiState{};
    PXApiReplyGate::resetForTesting();
    YFApiRegister::resetForTesting();
}

bool PXApi::isPXAppInstalled() {
    const auto& state = pxApiState();
    const auto url = ParlaApiUtil::getParlaUrl(state.appId.value_or(""), state.flag);
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}

bool PXApi::isPXAppSupportApi() { return ParlaApiUtil::isPXAppSupportApi(); }

std::string PXApi::getPXAppInstallUrl() { return "https://apps.store.example/cn/app/parla/id414478124"; }

bool PXApi::openPXApp() {
    auto& state = pxApiState();
    // Cleared before the open, so the account is gone even when the open fails.
    state.pendingAccount.reset();
    return pxOpen(ParlaApiUtil::getParlaUrl(state.appId.value_or(""), state.flag));
}

bool PXApi::openChatAppURL(const std::string& path) {
    const auto& state = pxApiState();
    return pxOpen(ParlaApiUtil::getParlaUrl(state.appId.value_or(""), state.flag, path));
}

bool PXApi::sendCommand(PXApiReplyGate::Kind kind, const std::string& path, bool clearsAccount,
                        std::optional<std::string> state) {
    // Tried first, so a path that gives no URL returns before the account is dropped or the gate
    // is armed.
    if (!ParlaApiUtil::getParlaUrl(pxApiState().appId.value_or(""), pxApiState().flag, path)) return false;
    if (clearsAccount) pxApiState().pendingAccount.reset();
    auto& gate = PXApiReplyGate::shared();
    // Armed before the open so that the answer cannot arrive ahead of its entry. A failed open
    // cancels it, or a later URL could pass as the answer to a command that never went out.
    gate.expect(kind, std::move(state));
    if (!openChatAppURL(path)) {
        gate.cancel(kind);
        return false;
    }
    return true;
}

bool PXApi::sendReq(const Ref<BaseReq>& request) {
    if (!request) return false;
    // Types with a command of their own are tried first; a request that matches none, such as
    // SendMessageToPXReq, falls through to the record below.
    if (const auto r = pxAs<SendAuthReq>(request)) return auth(r);
    if (const auto r = pxAs<PayReq>(request)) return pay(r);
    if (const auto r = pxAs<HBReq>(request)) return sendHBReq(r);
    if (const auto r = pxAs<JumpToBizProfileReq>(request)) return openProfile(r);
    if (const auto r = pxAs<JumpToBizWebviewReq>(request)) return jumpToBizWebview(r);
    if (const auto r = pxAs<AddCardToPXCardPackageReq>(request)) return addCardToPXCardPackageReq(r);
    if (const auto r = pxAs<PXChooseCardReq>(request)) return chooseCardReq(r);
    if (const auto r = pxAs<PXChooseInvoiceReq>(request)) return chooseInvoiceReq(r);
    if (const auto r = pxAs<OpenTempSessionReq>(request)) return openTempSession(r);
    if (const auto r = pxAs<OpenWebviewReq>(request)) return openWebview(r);
    if (const auto r = pxAs<OpenRankListReq>(request)) return openRankList(r);
    if (const auto r = pxAs<CreateChatRoomReq>(request)) return createChatRoom(r);
    if (const auto r = pxAs<JoinChatRoomReq>(request)) return joinChatRoom(r);
    const auto url = packReq(request);
    if (!url) return false;
    auto& gate = PXApiReplyGate::shared();
    gate.expect(PXApiReplyGate::Kind::Pasteboard);
    if (!pxOpen(url)) {
        gate.cancel(PXApiReplyGate::Kind::Pasteboard);
        return false;
    }
    return true;
}

bool PXApi::sendResp(const Ref<BaseResp>& response) {
    if (!response) return false;
    // A response closes an exchange, so no gate entry is armed for it.
    return pxOpen(packResp(response));
}

bool PXApi::sendAuthReq(const Ref<SendAuthReq>& request, const Ref<UIViewController>& viewController,
                        PXApiDelegate* delegate) {
    if (!request) return false;
    // On this branch the view controller and delegate go unused: the answer reaches the delegate
    // passed to handleOpenURL.
    if (isPXAppInstalled()) return sendReq(request);
    auto handler = WapAuthHandler::shareWapAuthHandlerInstance();
    const bool started = handler->beginWapAuth(request, viewController, pxApiState().appId.value_or(""), delegate);
    // The page's answer must echo the flow's state, made there when the request had none.
    PXApiReplyGate::shared().expect(PXApiReplyGate::Kind::Auth, handler->state());
    return started;
}

namespace {

// Stores the record, then builds the URL that announces it. A failed store keeps the pending
// account for the next try; after a successful one the account counts as used, even if no URL can
// be built.
std::optional<NSURL> pxPack(const Ref<AppCommunicateData>& record, const char* path) {
    auto& state = pxApiState();
    if (!AppCommunicate::setAppCommunicateData(record, state.appId)) return std::nullopt;
    state.pendingAccount.reset();
    return ParlaApiUtil::getParlaUrl(state.appId.value_or(""), state.flag, path);
}

}  // namespace

std::optional<NSURL> PXApi::packReq(const Ref<BaseReq>& request) {
    if (!request) return std::nullopt;
    auto record = New<AppCommunicateData>();
    record->conversationAccount = pxApiState().pendingAccount;
    // On false nothing has been stored yet and the pending account survives.
    if (!record->ReqToData(request)) return std::nullopt;
    return pxPack(record, "sendreq/?");
}

std::optional<NSURL> PXApi::packResp(const Ref<BaseResp>& response) {
    if (!response) return std::nullopt;
    auto record = New<AppCommunicateData>();
    record->conversationAccount = pxApiState().pendingAccount;
    record->returnFromApp = true;
    record->result = response->errCode;
    if (!record->RespToData(response)) return std::nullopt;
    return pxPack(record, "sendresp/?");
}

// The reply parsers run in order and the first to claim the URL ends the search. A URL that none
// claims is tried as the announcement of a stored record.
bool PXApi::handleOpenURL(const std::optional<NSURL>& url, PXApiDelegate* delegate,
                          const std::string& sourceApplication) {
    // Without a delegate nothing is parsed, so no pending request is spent on an answer that
    // nobody would receive.
    if (!delegate || !url) return false;
    const std::string& source = sourceApplication;
    if (handleAuthOpenUrl(*url, delegate, source) || handlePayOpenUrl(*url, delegate, source) ||
        handleHBOpenUrl(*url, delegate, source) ||
        WapAuthHandler::shareWapAuthHandlerInstance()->handleWapOAuthOpenUrl(*url) ||
        handleAddCardOpenUrl(*url, delegate, source) || handleChooseCard(*url, delegate, source) ||
        handleChooseInvoice(*url, delegate, source) || handleOpenTempSessionOpenUrl(*url, delegate, source) ||
        handleOpenWebviewOpenUrl(*url, delegate, source) || handleOpenRankList(*url, delegate, source))
        return true;
    auto& state = pxApiState();
    if (!ParlaApiUtil::isAppOpenUrl(*url, state.appId)) return false;
    // Tested before the record is read, so a URL from a source that fails here changes neither the
    // gate nor the pending account.
    if (!PXApiReplyGate::isPeerSource(source)) return false;
    const auto record = AppCommunicate::appCommunicateDataForAppID(*state.appId);
    if (!record) return false;
    state.pendingAccount = record->conversationAccount;
    switch (record->command) {
        // These are requests from the chat app; they answer nothing and so need no gate entry.
        case 1010:
        case 2000:
        case 2040: {
            const auto request = record->DataToReq();
            // Command number and decoded type must agree: 2040 passes only with a LaunchFromPXReq.
            // A null request matches none of the three, so onReq is not called with null.
            const bool fits = (record->command == 1010 && pxIs<ShowMessageFromPXReq>(request)) ||
                              (record->command == 2000 && pxIs<GetMessageFromPXReq>(request)) ||
                              (record->command == 2040 && pxIs<LaunchFromPXReq>(request));
            if (!fits) return false;
            delegate->onReq(request);
            return true;
        }
        case 2010:
        case 2020:
        case 2030:
        case 2050:
        case 2060: {
            // An answer needs a request that went out on the pasteboard (or a
            // pending sign-in); one request, one answer.
            auto& gate = PXApiReplyGate::shared();
            // Each answer spends only a request of its own kind.
            const auto kind = record->command == 2030   ? PXApiReplyGate::Kind::Auth
                              : record->command == 2050 ? PXApiReplyGate::Kind::CreateChatRoom
                              : record->command == 2060 ? PXApiReplyGate::Kind::JoinChatRoom
                                                        : PXApiReplyGate::Kind::Pasteboard;
            // The entry is spent before the record is decoded; the same URL opened again needs a
            // new request of that kind.
            if (!gate.take(kind, source)) return false;
            const auto response = record->DataToResp();
            // 2010 and 2020 share one response type. A 2030 record that decodes to a
            // CreateChatRoomResp ends with false, and so does a null response.
            const bool fits =
                ((record->command == 2010 || record->command == 2020) &&
                 dynamic_cast<SendMessageToPXResp*>(response.get())) ||
                (record->command == 2030 && dynamic_cast<SendAuthResp*>(response.get())) ||
                (record->command == 2050 && dynamic_cast<CreateChatRoomResp*>(response.get())) ||
                (record->command == 2060 && dynamic_cast<JoinChatRoomResp*>(response.get()));
            if (!fits) return false;
            delegate->onResp(response);
            return true;
        }
        // The URL was this app's and brought a record, so an unlisted command is reported as
        // handled, without a delegate call.
        default: return true;
    }
}
