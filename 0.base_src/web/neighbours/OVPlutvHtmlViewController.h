#pragma once
#include <cstdint>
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
    // 0 (the default): a PLU room address, loaded as its mobile page; 1: the
    // address as given; other kinds load nothing.
    std::int32_t platType() const { return platType_; }
    void setPlatType(std::int32_t type) { platType_ = type; }

    static constexpr const char* kPluMobileSuffix = "/px?game=58&from=cangqiongapp";
    // ".../<room>" → ".../m/<room>/px?game=58&from=cangqiongapp"; empty when
    // the address names no room. Trailing "/" are ignored.
    static std::string pluMobileURL(const std::string& roomURL);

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
    std::int32_t platType_ = 0;
};
