#pragma once
// The page of a web view kit: a web view filling the view, a spinner while a
// page loads, and the reports to its delegate (load failures, navigation
// questions, rotation and, once, its close with the last load error).
// Cancelled loads are loaded again up to four times per address loaded.
#include <cstdint>
#include <string>

#include "Common/KWUiKit/KWWebKit/KWWebViewControllerDelegate.h"
#include "uikit/UIViewController.h"
#include "web/UIWebView.h"

class UIActivityIndicatorView;

class KWWebViewController : public UIViewController, public UIWebViewDelegate {
public:
    // Cancelled loads of one address loaded again before the failure is reported.
    static constexpr std::uint64_t kWebViewControllerMaxRetries = 4;
    static constexpr double kWebViewControllerTimeoutSeconds = 30;

    KWWebViewController() = default;
    KWWebViewController(std::string url, std::string title, Weak<KWWebViewControllerDelegate> delegate);

    // Loads `requestURLStr` (a local "localhost/…/local.html" page from disk).
    void loadReqURL();
    void stopLoad();
    // Marks the page finished and reports its close once.
    void doClose();

    const Ref<UIWebView>& webview() const { return webview_; }
    const Ref<UIActivityIndicatorView>& activityIndicatorView() const { return activityIndicatorView_; }
    const std::string& webTitle() const { return webTitle_; }
    void setWebTitle(std::string title) { webTitle_ = std::move(title); }
    const std::string& requestURLStr() const { return requestURLStr_; }
    void setRequestURLStr(std::string url);
    const Ref<NSError>& error() const { return error_; }
    Ref<KWWebViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<KWWebViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    bool finished() const { return finished_; }
    std::uint64_t retryCount() const { return retryCount_; }

    // Whether an address is a local page ("localhost", last component "local.html").
    static bool isLocalPage(const std::string& url);

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation);

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) override;

private:
    void reportClose();

    Ref<UIWebView> webview_;
    std::string webTitle_;
    std::string requestURLStr_;
    Ref<NSError> error_;
    Weak<KWWebViewControllerDelegate> delegate_;
    Ref<UIActivityIndicatorView> activityIndicatorView_;
    bool finished_ = false;
    std::uint64_t retryCount_ = 0;
};
