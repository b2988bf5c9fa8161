#pragma once
// The platform's simple browser screen: a web view and a bottom toolbar with
// back and reload, opened with an address. The
// toolbar shows while the navigation controller's toolbar is not hidden; the
// screen asks for it when it appears.
#include <string>

#include "uikit/UIViewController.h"
#include "web/UIWebView.h"

class UIToolbar;

class WebBrowserViewController : public UIViewController, public UIWebViewDelegate {
public:
    explicit WebBrowserViewController(std::string url);

    const std::string& URLString() const { return url_; }
    const Ref<UIWebView>& webView() const { return webView_; }
    const Ref<UIToolbar>& toolbar() const { return toolbar_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void webViewDidFinishLoad(UIWebView& webView) override;

    static constexpr CGFloat kToolbarHeight = 44;

private:
    std::string url_;
    Ref<UIWebView> webView_;
    Ref<UIToolbar> toolbar_;
};
