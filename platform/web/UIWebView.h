#pragma once
// The platform's web view. It loads pages through the HTTP client (so cookies,
// time-outs and TLS checks are those of every other request), parses them,
// runs their inline and fetched scripts in a per-page script context (see
// WebPage) and shows the page as blocks: paragraphs of text, links (buttons
// with the link's text, so a finger or a tour can tap them by text) and
// images, in a scroll view. There is no style engine. "file://" pages and
// pictures come from the app's bundle folders only (WebBundleFile); any other
// file address fails the load.
//
// The delegate is asked before every navigation (loads, link taps, script
// navigation, back, reload) and may refuse it. Pages' alerts go to the
// delegate only: the web view shows nothing native for them. The page's
// timers wait while the view is in no window.
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/http/NSURLRequest.h"
#include "script/ScriptContext.h"
#include "uikit/UIView.h"

class HTTPRequestOperation;
class NSError;
class UIScrollView;
class UIWebView;
class WebPage;

enum class UIWebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequest(UIWebView& /*webView*/, const NSURLRequest& /*request*/,
                                                   UIWebViewNavigationType /*type*/) {
        return true;
    }
    virtual void webViewDidStartLoad(UIWebView& /*webView*/) {}
    virtual void webViewDidFinishLoad(UIWebView& /*webView*/) {}
    virtual void webViewDidFailLoadWithError(UIWebView& /*webView*/, const Ref<NSError>& /*error*/) {}
    // A new page's script context, before the page's own scripts run (they
    // run in a later turn of the main run loop, so work the delegate posts to
    // the main queue here comes first).
    virtual void webViewDidCreateJavaScriptContext(UIWebView& /*webView*/, ScriptContext& /*context*/) {}
    // Loading progress from 0 to 1.
    virtual void webViewDidUpdateProgress(UIWebView& /*webView*/, double /*progress*/) {}
    // The page called window.alert (unless it replaced it).
    virtual void webViewRunJavaScriptAlert(UIWebView& /*webView*/, const std::string& /*message*/) {}
};

class UIWebView : public UIView {
public:
    explicit UIWebView(const CGRect& frame = CGRect());
    ~UIWebView() override;
    void didInit() override;

    Ref<UIWebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UIWebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadRequest(const NSURLRequest& request);
    // Shows `html` as a page whose address (for links, scripts and pictures)
    // is `baseURL`; "about:blank" when empty.
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void reload();
    void stopLoading();
    bool canGoBack() const { return history_.size() > 1; }
    void goBack();

    bool isLoading() const { return loading_; }
    double estimatedProgress() const { return progress_; }
    // The request of the page shown (or being loaded), with its final address.
    std::optional<NSURLRequest> request() const { return request_; }
    // The address of the page shown; empty before the first page.
    std::string pageURL() const;
    std::string pageTitle() const;

    // Runs script in the page shown; an error when there is none.
    ScriptResult evaluateJavaScript(const std::string& code);
    // The result as text ("" for errors, null and undefined).
    std::string stringByEvaluatingJavaScriptFromString(const std::string& code);
    ScriptContext* scriptContext() const;

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }

    // The user agent pages are loaded with: the registered default
    // "UserAgent" when the app set one, else the device's web agent.
    static std::string userAgent();

    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void navigate(NSURLRequest request, UIWebViewNavigationType type);
    void startTransfer(NSURLRequest request, std::uint64_t generation, bool addToHistory);
    // A "file://" page: read from the app's bundle only (WebBundleFile).
    void startFileLoad(NSURLRequest request, std::uint64_t generation, bool addToHistory);
    void showPage(const std::string& html, const std::string& url, NSURLRequest request, std::uint64_t generation,
                  bool addToHistory);
    void runScripts(std::uint64_t generation, std::size_t index);
    void finishLoad(std::uint64_t generation);
    void failLoad(std::uint64_t generation, const Ref<NSError>& error);
    void setProgress(double progress);
    void rebuildContent();
    void scheduleRebuild();

    Weak<UIWebViewDelegate> delegate_;
    Ref<UIScrollView> scrollView_;
    std::vector<Ref<UIView>> contentViews_;
    std::shared_ptr<WebPage> page_;
    Ref<HTTPRequestOperation> operation_;
    std::vector<NSURLRequest> history_;
    std::optional<NSURLRequest> request_;
    std::uint64_t generation_ = 0;
    bool loading_ = false;
    bool rebuildScheduled_ = false;
    bool scalesPageToFit_ = false;
    double progress_ = 0;
};
