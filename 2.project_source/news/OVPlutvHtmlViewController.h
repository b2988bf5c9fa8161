#pragma once
// The plain web page of live rooms and other outside pages: a web view under
// a 2-point progress bar, the document's title (cut to 10 characters) as
// title, a back item that walks back through the web history before it
// leaves, and a close item. Kind 0 rewrites a PLU room address to its
// mobile page (…/m/<room>/px?game=58&from=cangqiongapp); kind 1 loads the
// address as given. Only web links are followed.
#include <cstdint>
#include <string>

#include "base/OVBaseViewController.h"
#include "web/UIWebView.h"
#include "web/WebViewProgress.h"

class UIProgressView;

class OVPlutvHtmlViewController : public OVBaseViewController,
                                  public UIWebViewDelegate,
                                  public WebViewProgressDelegate {
public:
    static constexpr const char* kPluMobileSuffix = "/px?game=58&from=cangqiongapp";

    const std::string& urlStr() const { return urlStr_; }
    void setUrlStr(const std::string& url) { urlStr_ = url; }
    const std::string& htmlStr() const { return htmlStr_; }
    void setHtmlStr(const std::string& html) { htmlStr_ = html; }
    std::int32_t platType() const { return platType_; }
    void setPlatType(std::int32_t type) { platType_ = type; }

    // The mobile page of a PLU room address; empty when it names no room.
    // Trailing "/" are ignored, so ".../12345/" is the room 12345.
    static std::string pluMobileURL(const std::string& roomURL);
    // A document title as the page shows it.
    static std::string shortTitle(const std::string& title);

    Ref<UIWebView> mWebView();
    const Ref<UIProgressView>& progressView() const { return progressView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    virtual void loadUrlRequestAction();
    void updateNavigationItems();
    void customBackItemClicked();
    void closeItemClicked();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) override;
    void webViewProgressUpdateProgress(WebViewProgress& progress, double value) override;

private:
    void placeProgressBar();

    std::string urlStr_;
    std::string htmlStr_;
    std::int32_t platType_ = 0;
    Ref<UIWebView> mWebView_;
    Ref<WebViewProgress> progressProxy_;
    Ref<UIProgressView> progressView_;
};
