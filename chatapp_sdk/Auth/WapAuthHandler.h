#pragma once
// The sign-in through the chat platform's web pages when the chat app is not
// installed: presents the page "帕拉登录", loads the mobile check, and when the
// page hands over ("<app id>://wapoauth?...") loads the authorization with the
// request's scope and state, or a state made here (random) when the request
// has none. The answer comes back as the sign-in reply URL that PXApi reads,
// and is taken only with that state. "取消" asks "取消后将退出本次登录"; "退出登录" answers the
// delegate with -2. Main thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Auth/PXUIWebViewControll.h"
#include "core/NSObject.h"
#include "foundation/NSURL.h"
#include "uikit/UIAlertViewDelegate.h"

class PXApiDelegate;
class SendAuthReq;
class UIAlertView;

class WapAuthHandler : public NSObject, public PXUIWebViewControllDelegate, public UIAlertViewDelegate {
public:
    static constexpr const char* kTitle = "帕拉登录";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kCancelMessage = "取消后将退出本次登录";
    static constexpr const char* kContinueTitle = "继续登录";
    static constexpr const char* kQuitTitle = "退出登录";

    static Ref<WapAuthHandler> shareWapAuthHandlerInstance();
    static void resetForTesting();

    bool beginWapAuth(const Ref<SendAuthReq>& request, const Ref<UIViewController>& currentVC,
                      const std::string& appId, PXApiDelegate* delegate);
    bool handleWapOAuthOpenUrl(const NSURL& url);
    bool endWapAuth();
    void cancelWapOAuth();
    void onCancelOAuthWebView();
    void onHiddenLeftBar() override;
    void onShowLeftBar() override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, std::size_t buttonIndex) override;

    std::string getMobileCheckUrl() const;
    // The authorization address with the page's hand-over query.
    std::string getAuthorizeUrl(const std::string& handOver) const;
    Ref<PXUIWebViewControll> getWebViewController();
    static std::map<std::string, std::string> parseURLParams(const std::string& query);

    bool isRunning() const { return running_; }
    std::uint64_t timeStamp() const { return timeStamp_; }
    // The state the flow hands to the page: the request's, or one made here.
    const std::string& state() const { return state_; }
    const Ref<PXUIWebViewControll>& webViewController() const { return webViewController_; }

    // The chat platform's open-platform web host (setting "chatOpenWebHost").
    static std::string webHost();

private:
    Ref<PXUIWebViewControll> webViewController_;
    std::string appId_;
    std::uint64_t timeStamp_ = 0;
    Ref<SendAuthReq> sendAuthReq_;
    std::string state_;
    PXApiDelegate* delegate_ = nullptr;
    bool running_ = false;
    Ref<UIAlertView> cancelAlert_;
};
