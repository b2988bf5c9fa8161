/*
 * Lets two listeners follow one web view: the proxy delegate receives the forwarded callbacks, the
 * progress delegate only the progress values. The tracker holds both weakly, so whoever sets them
 * must keep them alive. Either may be missing, and the tracker still works for the other.
 */
#pragma once
// The page-progress tracker: set as a web view's delegate, it passes every
// delegate call on to the real delegate and reports the loading progress
// (0 to 1) to its progress delegate.
#include "web/UIWebView.h"

// Declared ahead because the delegate interface below names the tracker in its callback.
class WebViewProgress;

class WebViewProgressDelegate {
public:
    virtual ~WebViewProgressDelegate() = default;
    virtual void webViewProgressUpdateProgress(WebViewProgress& progress, double value) = 0;
};

class WebViewProgress : public NSObject, public UIWebViewDelegate {
public:
    // Gives a strong reference, which keeps the delegate alive while the caller uses it, or null
    // once it is gone.
    Ref<UIWebViewDelegate> webViewProxyDelegate() const { return proxy_.lock(); }
    void setWebViewProxyDelegate(Weak<UIWebViewDelegate> delegate) { proxy_ = std::move(delegate); }
    Ref<WebViewProgressDelegate> progressDelegate() const { return progressDelegate_.lock(); }
    void setProgressDelegate(Weak<WebViewProgressDelegate> delegate) { progressDelegate_ = std::move(delegate); }
    double progress() const { return progress_; }
    void reset();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) override;
    void webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) override;
    void webViewDidUpdateProgress(UIWebView& webView, double progress) override;
    void webViewRunJavaScriptAlert(UIWebView& webView, const std::string& message) override;

private:
    void report(double value);
    Weak<UIWebViewDelegate> proxy_;
    Weak<WebViewProgressDelegate> progressDelegate_;
    // The last value reported, kept as it came, without clamping; 0 before the first update and
    // after reset().
    double progress_ = 0;
};
