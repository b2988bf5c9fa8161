#pragma once
// The page of the web sign-in: one web view filling the view. Links to this
// app's own scheme (the registered id: the page's hand-over and its final
// answer) are opened as app URLs, so they come back to the app like the chat
// app's answers; any other app's scheme is refused and logged.
#include <string>

#include "uikit/UIViewController.h"
#include "web/UIWebView.h"

class PXUIWebViewControllDelegate {
public:
    virtual ~PXUIWebViewControllDelegate() = default;
    virtual void onHiddenLeftBar() {}
    virtual void onShowLeftBar() {}
};

class PXUIWebViewControll : public UIViewController, public UIWebViewDelegate {
public:
    explicit PXUIWebViewControll(PXUIWebViewControllDelegate* delegate) : delegate_(delegate) {}

    void viewDidLoad() override;
    // Loads the address in the web view.
    void refresh(const std::string& address);
    const Ref<UIWebView>& webView() const { return webView_; }
    PXUIWebViewControllDelegate* delegate() const { return delegate_; }

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;

private:
    PXUIWebViewControllDelegate* delegate_ = nullptr;
    Ref<UIWebView> webView_;
};
