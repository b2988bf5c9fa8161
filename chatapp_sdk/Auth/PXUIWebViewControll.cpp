/*
 * Shows web pages inside the app and decides which navigations the web view may follow. The
 * controller is the web view's delegate, so an address loaded by refresh and a link on a page both
 * reach webViewShouldStartLoadWithRequest, which lets the view go on or turns the link into an app
 * URL.
 */
#include "Auth/PXUIWebViewControll.h"

#include "PXApi.h"
#include "core/Log.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"

void PXUIWebViewControll::viewDidLoad() {
    UIViewController::viewDidLoad();
    webView_ = New<UIWebView>(UIScreen::mainScreen()->bounds());
    webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    webView_->setDelegate(std::static_pointer_cast<UIWebViewDelegate>(selfRef<PXUIWebViewControll>()));
    webView_->setUserInteractionEnabled(true);
    view()->addSubview(webView_);
}

void PXUIWebViewControll::refresh(const std::string& address) {
    view();  // loads the view, and with it the web view
    if (webView_) webView_->loadRequest(NSURLRequest(address));
}

bool PXUIWebViewControll::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                            UIWebViewNavigationType) {
    const auto url = NSURL::URLWithString(request.URLString());
    // An address that does not parse has no scheme to judge, so the load stops.
    if (!url) return false;
    const std::string scheme = str::lowercase(url->scheme());
    if (scheme == "http" || scheme == "https" || scheme == "about") return true;
    // The platform's pages hand over to the app through its own scheme; a
    // page may not start any other app.
    const auto& appId = PXApi::registeredAppId();
    if (appId && !appId->empty() && scheme == str::lowercase(*appId)) {
        UIApplication::sharedApplication()->openURL(*url);
    } else {
        Log::warning("PXApi", "sign-in page: refused to open another app's scheme \"" + url->scheme() + "\"");
    }
    return false;
}
