/*
 * Keeps one shared object that puts the key into the page host's local storage through a hidden
 * web view. loadJS stores the three values, replaces a view still at work and starts the load.
 * When the view reports a new script context, the script built from those values runs in it,
 * provided the address passes the host check. The end of the load, good or bad, removes the view,
 * while the values stay until the next loadJS replaces them.
 */
#include "Common/KWUiKit/KWWebKit/KWWebViewLoadJs.h"

#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace {

constexpr const char* kLoadJsLogTag = "KWWebViewLoadJs";

Ref<KWWebViewLoadJs>& loadJsSharedInstance() {
    static Ref<KWWebViewLoadJs> instance;
    return instance;
}

std::string loadJsPageHost() { return DeploymentSettings::shared().string("imLumioPageHost"); }

// A text as a script string literal.
std::string loadJsLiteral(const std::string& text) { return Value(text).dump(-1, ' ', true, Value::error_handler_t::replace); }

}  // namespace

Ref<KWWebViewLoadJs> KWWebViewLoadJs::getInstance() {
    auto& instance = loadJsSharedInstance();
    if (!instance) instance = New<KWWebViewLoadJs>();
    return instance;
}

void KWWebViewLoadJs::clear() {
    auto& instance = loadJsSharedInstance();
    if (instance) instance->removeWebView();
    instance.reset();
}

// A port in the address counts as part of the host, so a page on port 8443 matches only if the
// setting also ends in ":8443". Case is ignored, and an empty setting matches nothing.
bool KWWebViewLoadJs::isPageHost(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed || str::lowercase(parsed->scheme()) != "https") return false;
    const std::string host = parsed->port() ? parsed->host() + ":" + std::to_string(*parsed->port()) : parsed->host();
    const std::string pageHost = loadJsPageHost();
    return !pageHost.empty() && str::lowercase(host) == str::lowercase(pageHost);
}

void KWWebViewLoadJs::loadJS(const std::optional<std::string>& appId, const std::optional<std::string>& openId,
                             const std::optional<std::string>& key) {
    if (!appId || !openId || !key || appId->empty() || openId->empty() || key->empty()) return;
    appId_ = *appId;
    openId_ = *openId;
    key_ = *key;
    // The previous view goes first, so that its late callbacks cannot remove the new view.
    removeWebView();
    webView_ = New<UIWebView>(CGRect());
    webView_->setHidden(true);
    webView_->setDelegate(Weak<UIWebViewDelegate>(weakSelf<KWWebViewLoadJs>()));
    webView_->loadRequest(NSURLRequest("https://" + loadJsPageHost() + "/"));
    if (auto window = UIApplication::sharedApplication()->keyWindow()) window->addSubview(webView_);
    // The values themselves stay out of the log.
    Log::debug(kLoadJsLogTag, "loadJS");
}

// document.domain takes a host without a port, hence the parse. The values go in as escaped
// literals, so a quote or line break in one cannot end the string early.
std::string KWWebViewLoadJs::storageScript() const {
    auto parsed = NSURL::URLWithString("https://" + loadJsPageHost() + "/");
    const std::string domain = parsed ? parsed->host() : std::string();
    return "if (window.localStorage) { try { document.domain = " + loadJsLiteral(domain) +
           "; window.localStorage.setItem(" + loadJsLiteral(openId_ + "_" + appId_) + ", encodeURIComponent(" +
           loadJsLiteral(key_) + ")); } catch (e) {} }";
}

bool KWWebViewLoadJs::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest&, UIWebViewNavigationType) {
    return true;
}

void KWWebViewLoadJs::webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext&) {
    // Written before the page's own scripts run, and only into the platform's page.
    if (isPageHost(webView.pageURL())) webView.evaluateJavaScript(storageScript());
}

void KWWebViewLoadJs::webViewDidFinishLoad(UIWebView&) { removeWebView(); }

void KWWebViewLoadJs::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>&) { removeWebView(); }

void KWWebViewLoadJs::removeWebView() {
    if (!webView_) return;
    // Moving the view out first makes a nested call return at once, and dropping the delegate
    // before stopLoading keeps a failure report from coming back here.
    const Ref<UIWebView> view = std::move(webView_);
    view->setDelegate({});
    view->stopLoading();
    view->removeFromSuperview();
    // Released in a later turn: this may run inside the view's own callback.
    DispatchQueue::main()->async([view] {});
}
