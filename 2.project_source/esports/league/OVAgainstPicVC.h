#pragma once
// A league's against-plan picture page, presented full screen in a web view
// with a small back button. App links inside it ("app://com.wq.orvyn/game?id=")
// open the bet's detail over it, but only on a page of the against-plan's
// own host or of the maker's hosts; the web view loads no app link.
#include <optional>
#include <string>

#include "base/OVBaseViewController.h"
#include "web/UIWebView.h"

class UIButton;

class OVAgainstPicVC : public OVBaseViewController, public UIWebViewDelegate {
public:
    static constexpr const char* kNoBetText = "当前竞猜不存在";

    ~OVAgainstPicVC() override;

    const std::string& urlStr() const { return urlStr_; }
    void setUrlStr(const std::string& url) { urlStr_ = url; }
    const std::string& htmlStr() const { return htmlStr_; }
    void setHtmlStr(const std::string& html) { htmlStr_ = html; }

    const Ref<UIWebView>& mWebView();
    const Ref<UIButton>& backBtn();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

    void customBack();
    // Whether an app link followed on the page shown now may open a screen.
    bool mayFollowAppLinks() const;
    static std::optional<std::string> paramValueOfUrl(const std::string& url, const std::string& param);

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;

private:
    std::string urlStr_;
    std::string htmlStr_;
    Ref<UIWebView> mWebView_;
    Ref<UIButton> backBtn_;
};
