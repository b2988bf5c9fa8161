/*
 * Forwards web view callbacks to a proxy delegate and turns progress updates into a stored value
 * and a callback of its own. Each forward locks the weak reference anew, so a proxy that has gone
 * away is skipped. Start, finish and failure leave the stored progress as it is.
 */
#include "web/WebViewProgress.h"

void WebViewProgress::reset() { report(0); }

void WebViewProgress::report(double value) {
    // Stored before the callback, so a delegate that reads progress() inside it sees the new
    // value.
    progress_ = value;
    if (auto d = progressDelegate()) d->webViewProgressUpdateProgress(*this, value);
}

bool WebViewProgress::webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                                        UIWebViewNavigationType type) {
    auto d = webViewProxyDelegate();
    // Without a proxy to ask, the load goes ahead.
    return d ? d->webViewShouldStartLoadWithRequest(webView, request, type) : true;
}

void WebViewProgress::webViewDidStartLoad(UIWebView& webView) {
    if (auto d = webViewProxyDelegate()) d->webViewDidStartLoad(webView);
}

void WebViewProgress::webViewDidFinishLoad(UIWebView& webView) {
    if (auto d = webViewProxyDelegate()) d->webViewDidFinishLoad(webView);
}

void WebViewProgress::webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) {
    if (auto d = webViewProxyDelegate()) d->webViewDidFailLoadWithError(webView, error);
}

void WebViewProgress::webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) {
    if (auto d = webViewProxyDelegate()) d->webViewDidCreateJavaScriptContext(webView, context);
}

void WebViewProgress::webViewDidUpdateProgress(UIWebView& webView, double progress) {
    // The progress delegate hears the value before the proxy does.
    report(progress);
    if (auto d = webViewProxyDelegate()) d->webViewDidUpdateProgress(webView, progress);
}

void WebViewProgress::webViewRunJavaScriptAlert(UIWebView& webView, const std::string& message) {
    if (auto d = webViewProxyDelegate()) d->webViewRunJavaScriptAlert(webView, message);
}
