#pragma once
// The screen that shows the maker's own web pages (member centre, activity
// pages, currency pages, links from posts, pushes and scans). Requests to the
// signed cookie domain are re-issued with the session, date, cookie and
// signature headers; every link is offered to the jump router first; the
// maker's pages get the bridge `window.Orvyn`; the back button walks the
// screen's own history of finished pages before it leaves the screen.
#include <string>
#include <vector>

#include "web/OVWebScreenBase.h"

class OVPersonalCenterViewController : public OVWebScreenBase {
public:
    const std::string& htmlStr() const { return htmlStr_; }
    // The address of the page to open (despite the name, a URL text).
    void setHtmlStr(std::string address) { htmlStr_ = std::move(address); }
    const std::string& urlStr() const { return urlStr_; }
    // When set, the member-centre page kMemberWebUrl opens instead.
    void setUrlStr(std::string address) { urlStr_ = std::move(address); }

    const std::vector<std::string>& reqUrlArray() const { return reqUrlArray_; }
    bool isBackReq() const { return isBackReq_; }

    void viewDidLoad() override;

    // The items follow the screen's own history rather than the web view's.
    void updateNavigationItems() override;
    void customBackItemClicked() override;
    void reloadWebView();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) override;
    void webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) override;

private:
    std::string htmlStr_;
    std::string urlStr_;
    std::vector<std::string> reqUrlArray_;
    bool isBackReq_ = false;
};
