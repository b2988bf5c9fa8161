#pragma once
// The live-stream page screen of the news feed, in the least form the web
// screens build on: a web view filling the screen, the progress tracker and
// bar, the router check before each load, the page's title and no text
// selection after each load. Portrait only.
#include <string>

#include "web/OVWebScreenBase.h"

class OVPlutvHtmlViewController : public OVWebScreenBase {
public:
    const std::string& urlStr() const { return urlStr_; }
    void setUrlStr(std::string address) { urlStr_ = std::move(address); }
    const std::string& htmlStr() const { return htmlStr_; }
    void setHtmlStr(std::string html) { htmlStr_ = std::move(html); }

    void viewDidLoad() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    // Loads the first page: urlStr, or htmlStr as HTML text when only it is set.
    virtual void loadUrlRequestAction();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

private:
    std::string urlStr_;
    std::string htmlStr_;
};
