#pragma once
// The live-stream page and the plain page for outside addresses: a web view
// filling the screen under the progress bar, the page's title, a back item
// that walks back through the web history before it leaves (emptying the web
// view), a close item that leaves at once, the network activity indicator
// while a page loads, and landscape while a video plays full screen.
#include <cstdint>
#include <string>

#include "web/OVWebScreenBase.h"

class OVPlutvHtmlViewController : public OVWebScreenBase {
public:
    ~OVPlutvHtmlViewController() override;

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
    bool shouldAutorotate() const override { return true; }
    // Portrait; with the three landscape-and-portrait orientations while a video is full screen.
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    // Loads the first page: urlStr, or htmlStr as HTML text when only it is set.
    virtual void loadUrlRequestAction();

    // At the start of the history the web view is emptied and let go, then the screen leaves.
    void customBackItemClicked() override;
    void WillEnterFullscreenNotification();
    void WillExitFullscreenNotification();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;

protected:
    std::string closeItemTitle() const override;

private:
    std::string urlStr_;
    std::string htmlStr_;
    std::int32_t platType_ = 0;
    UIInterfaceOrientationMask orientations_ = UIInterfaceOrientationMaskPortrait;
};
