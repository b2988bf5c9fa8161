/*
 * Drives one web sign-in at a time through a shared handler. beginWapAuth ends an earlier flow,
 * stores the request's data, presents the page and loads the mobile check shortly after. When the
 * page hands over, handleWapOAuthOpenUrl rebuilds its query and loads the authorization address in
 * the same page. The flow is live while running_ is true; endWapAuth closes it, and quitting
 * through the alert also sends the delegate an answer and cancels the pending reply.
 */
#include "Auth/WapAuthHandler.h"

#include <cstring>

#include "Objects/SendAuthReq.h"
#include "Objects/SendAuthResp.h"
#include "PXApi.h"
#include "PXApiDelegate.h"
#include "core/DispatchQueue.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

namespace {

// Returned by reference so that the getter can fill the slot and resetForTesting can empty it; the
// next getter call then makes a new handler.
Ref<WapAuthHandler>& wapAuthSlot() {
    static Ref<WapAuthHandler> handler;
    return handler;
}

// 0 to 2^31-1 from the cryptographic source.
std::uint64_t wapAuthRandomUid() {
    const Bytes bytes = Crypto::randomBytes(4);
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    // Clears the top bit: 0xffffffff becomes 2147483647, and values below 2^31 stay as they are.
    return value & 0x7fffffffu;
}

// A state for a request that came without one: the answer must echo it, so
// a page that only makes up a code completes nothing.
std::string wapAuthMadeState() {
    // 16 random bytes give a state of 32 hex characters.
    const Bytes bytes = Crypto::randomBytes(16);
    return hexEncode(asStringView(bytes));
}

// The page's hand-over query with every name and value escaped again, so it
// adds only its own pairs to the authorization address.
std::string wapAuthReencode(const std::string& query) {
    std::vector<std::string> pairs;
    for (const auto& piece : str::components(query, "&")) {
        if (piece.empty()) continue;
        // Splits at the first equals sign, so "a=b=c" has the name "a" and the value "b=c". A
        // piece without one is a bare name and is written back without an equals sign.
        const auto equals = piece.find('=');
        const std::string name = piece.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : piece.substr(equals + 1);
        // Decoding first avoids escaping twice. The value "x%26scope%3Dy" is read as "x&scope=y"
        // and escaped again, so it remains one value and adds no scope of its own. Text that
        // cannot be decoded is escaped as it stands.
        const std::string plainName = str::percentDecode(name).value_or(name);
        const std::string plainValue = str::percentDecode(value).value_or(value);
        pairs.push_back(str::percentEncode(plainName) +
                        (equals == std::string::npos ? "" : "=" + str::percentEncode(plainValue)));
    }
    return str::join(pairs, "&");
}

}  // namespace

Ref<WapAuthHandler> WapAuthHandler::shareWapAuthHandlerInstance() {
    auto& slot = wapAuthSlot();
    if (!slot) slot = New<WapAuthHandler>();
    return slot;
}

void WapAuthHandler::resetForTesting() { wapAuthSlot().reset(); }

std::string WapAuthHandler::webHost() { return DeploymentSettings::shared().string("chatOpenWebHost"); }

std::string WapAuthHandler::getMobileCheckUrl() const {
    return "https://" + webHost() + "/connect/mobilecheck?appid=" + appId_ + "&uid=" + std::to_string(timeStamp_);
}

// The redirect is the app id followed by "://oauth", already escaped. The uid is the number the
// mobile check was given, so both addresses of a flow carry the same one; handOver must already be
// escaped.
std::string WapAuthHandler::getAuthorizeUrl(const std::string& handOver) const {
    const std::string scope = sendAuthReq_ ? sendAuthReq_->scope.value_or("") : "";
    return "https://" + webHost() + "/connect/smsauthorize?appid=" + appId_ + "&redirect_uri=" + appId_ +
           "%3A%2F%2Foauth&response_type=code&scope=" + str::percentEncode(scope) +
           "&state=" + str::percentEncode(state_) + "&uid=" + std::to_string(timeStamp_) + "&" + handOver;
}

Ref<PXUIWebViewControll> WapAuthHandler::getWebViewController() {
    if (!webViewController_) {
        // Stored before onShowLeftBar, which does nothing while there is no page. The page is
        // reused until endWapAuth drops it.
        webViewController_ = New<PXUIWebViewControll>(this);
        webViewController_->navigationItem()->setTitle(kTitle);
        onShowLeftBar();
    }
    return webViewController_;
}

void WapAuthHandler::onHiddenLeftBar() {
    if (webViewController_) webViewController_->navigationItem()->setLeftBarButtonItem(nullptr);
}

void WapAuthHandler::onShowLeftBar() {
    if (!webViewController_) return;
    // The button holds the handler weakly, since the handler owns the page that owns the button.
    auto item = New<UIBarButtonItem>(kCancelTitle, UIBarButtonItemStyle::Bordered, weakSelf(),
                                     [weak = weakSelf<WapAuthHandler>()](UIBarButtonItem&) {
                                         if (auto self = weak.lock()) self->cancelWapOAuth();
                                     });
    webViewController_->navigationItem()->setLeftBarButtonItem(item);
}

bool WapAuthHandler::beginWapAuth(const Ref<SendAuthReq>& request, const Ref<UIViewController>& currentVC,
                                  const std::string& appId, PXApiDelegate* delegate) {
    // Closes a flow that is still open, without an answer to its delegate, so that
    // getWebViewController below makes a fresh page.
    endWapAuth();
    // Kept as a plain pointer, so the delegate has to outlive the flow.
    delegate_ = delegate;
    running_ = true;
    timeStamp_ = wapAuthRandomUid();
    sendAuthReq_ = request;
    state_ = request && request->state && !request->state->empty() ? *request->state : wapAuthMadeState();
    appId_ = appId;
    auto page = getWebViewController();
    auto navigation = New<UINavigationController>(page);
    if (currentVC) currentVC->presentViewController(navigation, true);
    DispatchQueue::main()->after(0.1, [weak = weakSelf<WapAuthHandler>(), page] {
        auto self = weak.lock();
        // If the flow ended or restarted within the 0.1 seconds, webViewController_ is empty or
        // another page, and this load is skipped.
        if (self && self->webViewController_ == page) page->refresh(self->getMobileCheckUrl());
    });
    return true;
}

bool WapAuthHandler::handleWapOAuthOpenUrl(const NSURL& url) {
    if (!running_) return false;
    const std::string prefix = appId_ + "://wapoauth?";
    const std::string text = url.absoluteString();
    if (text.rfind(prefix, 0) != 0) return false;
    const std::string rest = text.substr(prefix.size());
    if (rest.empty()) return false;
    if (webViewController_) webViewController_->refresh(getAuthorizeUrl(wapAuthReencode(rest)));
    return true;
}

// Returns false when no flow runs, so a second call is harmless. The page is dropped last because
// the dismissal finds the presented navigation controller through it.
bool WapAuthHandler::endWapAuth() {
    if (!running_) return false;
    running_ = false;
    if (webViewController_) {
        if (auto presenter = webViewController_->navigationController()) {
            if (presenter->presentingViewController()) presenter->dismissViewControllerAnimated(true);
        }
    }
    webViewController_.reset();
    return true;
}

void WapAuthHandler::onCancelOAuthWebView() { endWapAuth(); }

void WapAuthHandler::cancelWapOAuth() {
    cancelAlert_ = New<UIAlertView>("", kCancelMessage, weakSelf<WapAuthHandler>(), kContinueTitle,
                                    std::vector<std::string>{kQuitTitle});
    cancelAlert_->show();
}

void WapAuthHandler::alertViewClickedButtonAtIndex(UIAlertView& alertView, std::size_t buttonIndex) {
    // Going on closes just the alert; the page and the flow stay as they were.
    if (buttonIndex == alertView.cancelButtonIndex()) return;  // "继续登录"
    if (delegate_) {
        auto response = New<SendAuthResp>();
        response->errCode = -2;
        delegate_->onResp(response);
    }
    // The cancelled sign-in takes no later answer.
    PXApiReplyGate::shared().cancel(PXApiReplyGate::Kind::Auth);
    endWapAuth();
}

std::map<std::string, std::string> WapAuthHandler::parseURLParams(const std::string& query) {
    return PXApi::parseURLParams(query);
}
