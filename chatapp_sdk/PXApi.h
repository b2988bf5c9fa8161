#pragma once
// The one entry to the chat app: registration of the app's chat-app id, the
// install checks, requests to the chat app (command URLs, or a record on a
// pasteboard announced by a short URL), responses to the chat app's requests,
// and the chat app's URLs turned into requests and responses for the app's
// delegate. Class operations only; main thread.
//
// Answers are taken only while a request of their kind is pending, once, and
// from the chat app when the system names the source (PXApiReplyGate).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "PXApiReplyGate.h"
#include "foundation/NSURL.h"

class AddCardToPXCardPackageReq;
class BaseReq;
class BaseResp;
class CreateChatRoomReq;
class HBReq;
class JoinChatRoomReq;
class JumpToBizProfileReq;
class JumpToBizWebviewReq;
class OpenRankListReq;
class OpenTempSessionReq;
class OpenWebviewReq;
class PXApiDelegate;
class PXChooseCardReq;
class PXChooseInvoiceReq;
class PayReq;
class SendAuthReq;
class UIViewController;

class PXApi {
public:
    static constexpr const char* kChatAppScheme = "parlin";
    static constexpr const char* kApiVersion = "1.7.5";

    static bool registerApp(const std::optional<std::string>& appId);
    static bool registerApp(const std::optional<std::string>& appId, const std::optional<std::string>& description);
    static void registerAppSupportContentFlag(std::uint64_t flag);
    static const std::optional<std::string>& registeredAppId();

    static bool isPXAppInstalled();
    static bool isPXAppSupportApi();
    static std::string getPXAppInstallUrl();
    static std::string getApiVersion() { return kApiVersion; }
    static bool openPXApp();

    static bool sendReq(const Ref<BaseReq>& request);
    static bool sendResp(const Ref<BaseResp>& response);
    // Through the chat app when it is installed, else the web sign-in.
    static bool sendAuthReq(const Ref<SendAuthReq>& request, const Ref<UIViewController>& viewController,
                            PXApiDelegate* delegate);
    // True when the URL was the chat app's (or the web sign-in's) for this app.
    static bool handleOpenURL(const std::optional<NSURL>& url, PXApiDelegate* delegate,
                              const std::string& sourceApplication = "");

    static std::optional<NSURL> packReq(const Ref<BaseReq>& request);
    static std::optional<NSURL> packResp(const Ref<BaseResp>& response);

    // ---- command builders
    static bool auth(const Ref<SendAuthReq>& request);
    static bool pay(const Ref<PayReq>& request);
    static bool sendHBReq(const Ref<HBReq>& request);
    static bool openProfile(const Ref<JumpToBizProfileReq>& request);
    static bool jumpToBizWebview(const Ref<JumpToBizWebviewReq>& request);
    static bool addCardToPXCardPackageReq(const Ref<AddCardToPXCardPackageReq>& request);
    static bool chooseCardReq(const Ref<PXChooseCardReq>& request);
    static bool chooseInvoiceReq(const Ref<PXChooseInvoiceReq>& request);
    static bool openTempSession(const Ref<OpenTempSessionReq>& request);
    static bool openWebview(const Ref<OpenWebviewReq>& request);
    static bool openRankList(const Ref<OpenRankListReq>& request);
    static bool createChatRoom(const Ref<CreateChatRoomReq>& request);
    static bool joinChatRoom(const Ref<JoinChatRoomReq>& request);

    // ---- reply parsers (each: true when the URL was its reply)
    static bool handleAuthOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");
    static bool handlePayOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");
    static bool handleHBOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");
    static bool handleAddCardOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");
    static bool handleChooseCard(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");
    static bool handleChooseInvoice(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");
    static bool handleOpenTempSessionOpenUrl(const NSURL& url, PXApiDelegate* delegate,
                                             const std::string& source = "");
    static bool handleOpenWebviewOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");
    static bool handleOpenRankList(const NSURL& url, PXApiDelegate* delegate, const std::string& source = "");

    // A query cut at "&" and "=": pieces with at least two parts add first ->
    // second (later duplicates win); nothing is percent-decoded.
    static std::map<std::string, std::string> parseURLParams(const std::string& query);

    // The conversation account the chat app's last record carried (tests).
    static const std::optional<std::string>& pendingConversationAccount();
    // No registration, flag or pending account (tests).
    static void resetForTesting();
    // The registered id without registering (the analytics stay off: fuzzing).
    static void setRegisteredAppIdForTesting(std::optional<std::string> appId);

private:
    static bool openChatAppURL(const std::string& path);
    // Opens the command and keeps its kind pending until the answer comes;
    // `clearsAccount` drops the chat app's pending conversation account.
    static bool sendCommand(PXApiReplyGate::Kind kind, const std::string& path, bool clearsAccount,
                            std::optional<std::string> state = std::nullopt);
};
