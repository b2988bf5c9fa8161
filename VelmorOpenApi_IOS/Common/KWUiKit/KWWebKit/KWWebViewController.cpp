/*
 * Shows one web page and turns the web view's callbacks into reports to a weakly held delegate.
 * The address given at construction is loaded once the view exists; later addresses are stored
 * first and then loaded by a separate call. Local pages are read from disk and handed over as
 * HTML, others go out as a request. Questions about navigation and rotation are passed on, with
 * "yes" or all orientations when nobody answers. Closing is reported once, because the report
 * drops the delegate.
 */
#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"

#include "core/Log.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/http/NSURLError.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "uikit/UIActivityIndicatorView.h"
#include "web/WebBundleFile.h"

namespace {

constexpr const char* kWebViewControllerLogTag = "KWWebViewKit";
constexpr const char* kWebViewControllerLocalPage = "local.html";
// The URL-loading code of a file that does not exist.
constexpr long kWebViewControllerFileDoesNotExist = -1100;

}  // namespace

KWWebViewController::KWWebViewController(std::string url, std::string title,
                                         Weak<KWWebViewControllerDelegate> delegate)
    : webTitle_(std::move(title)), requestURLStr_(std::move(url)), delegate_(std::move(delegate)) {}

// The host is compared without regard to case, the file name exactly. A path of "/a/b/local.html"
// on host "LocalHost" counts, "/a/Local.html" does not. A query plays no part, since it is not in
// the path.
bool KWWebViewController::isLocalPage(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed || str::lowercase(parsed->host()) != "localhost") return false;
    const std::string path = parsed->path();
    const auto slash = path.rfind('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)) == kWebViewControllerLocalPage;
}

void KWWebViewController::setRequestURLStr(std::string url) { requestURLStr_ = std::move(url); }

void KWWebViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto root = view();
    webview_ = New<UIWebView>(root->bounds());
    webview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight |
                                  UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                  UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    webview_->setDelegate(Weak<UIWebViewDelegate>(weakSelf<KWWebViewController>()));
    root->addSubview(webview_);
    activityIndicatorView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    activityIndicatorView_->setAutoresizingMask(
        UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
        UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    activityIndicatorView_->setHidesWhenStopped(true);
    activityIndicatorView_->setAccessibilityLabel("加载中");
    activityIndicatorView_->setCenter(webview_->center());
    root->addSubview(activityIndicatorView_);
    // Comes last because a missing local page fails at once, inside this call, and the failure
    // handler uses both the web view and the spinner.
    loadReqURL();
}

// Before the view has loaded there is no web view and the call does nothing; viewDidLoad calls it
// again with the address stored by then.
void KWWebViewController::loadReqURL() {
    if (!webview_) return;
    // Each address loaded gets its own retries.
    retryCount_ = 0;
    if (isLocalPage(requestURLStr_)) {
        // Only a page inside the app's bundle is read.
        const auto path = WebBundleFile::bundlePathOfURL(requestURLStr_);
        const auto bytes = path ? NSFileManager::defaultManager().contentsAtPath(*path) : std::nullopt;
        if (!bytes) {
            Log::info(kWebViewControllerLogTag, "local page missing");
            // A missing file takes the same route as a failed network load, so the delegate needs
            // no second case for it. This code is not the cancelled one, so it is not retried.
            webViewDidFailLoadWithError(*webview_, makeURLError(kWebViewControllerFileDoesNotExist, "file does not exist",
                                                                requestURLStr_));
            return;
        }
        auto parsed = NSURL::URLWithString(requestURLStr_);
        // The HTML gets a web address as its base, so relative links resolve against the
        // configured host instead of the bundle. The original query is carried over: a local page
        // asked for with "?id=7" gets a base ending in "/?id=7".
        const std::string base = "https://" + DeploymentSettings::shared().string("imLumioPageHost") + "/?" +
                                 (parsed ? parsed->query() : std::string());
        webview_->loadHTMLString(std::string(bytes->begin(), bytes->end()), base);
        return;
    }
    NSURLRequest request(requestURLStr_);
    request.setTimeoutInterval(kWebViewControllerTimeoutSeconds);
    webview_->loadRequest(request);
}

void KWWebViewController::stopLoad() {
    if (webview_) webview_->stopLoading();
    if (activityIndicatorView_) activityIndicatorView_->stopAnimating();
}

void KWWebViewController::doClose() {
    finished_ = true;
    reportClose();
}

void KWWebViewController::reportClose() {
    // The delegate is taken out of the field before it is called. Closing usually makes the page
    // disappear as well, and viewDidDisappear then finds no delegate and does not report a second
    // time.
    auto delegate = delegate_.lock();
    delegate_.reset();
    if (delegate) delegate->webViewControllerDidCloseWithLastError(*this, error_);
}

void KWWebViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    // Covers a page that leaves the screen without doClose, for example when its window drops its
    // root controller.
    if (!delegate_.expired()) reportClose();
}

bool KWWebViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) {
    auto delegate = delegate_.lock();
    const auto answer =
        delegate ? delegate->webViewControllerShouldAutorotateToInterfaceOrientation(*this, orientation) : std::nullopt;
    return answer.value_or(true);
}

UIInterfaceOrientationMask KWWebViewController::supportedInterfaceOrientations() const {
    auto delegate = delegate_.lock();
    // The delegate takes a non-const page, while UIKit's question is const; the cast only bridges
    // the two.
    auto* self = const_cast<KWWebViewController*>(this);
    const auto answer = delegate ? delegate->supportedInterfaceOrientationsWithWebVC(*self) : std::nullopt;
    return answer.value_or(UIInterfaceOrientationMaskAll);
}

bool KWWebViewController::shouldAutorotate() const {
    auto delegate = delegate_.lock();
    auto* self = const_cast<KWWebViewController*>(this);
    const auto answer = delegate ? delegate->shouldAutorotateWithWebVC(*self) : std::nullopt;
    return answer.value_or(true);
}

bool KWWebViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                             UIWebViewNavigationType type) {
    // Follows the navigation, so that a retry after a cancelled load asks for the latest address
    // and not the first one.
    requestURLStr_ = request.URLString();
    auto delegate = delegate_.lock();
    const auto answer = delegate ? delegate->webViewControllerShouldStartLoadWithRequest(*this, request, type)
                                 : std::nullopt;
    return answer.value_or(true);
}

void KWWebViewController::webViewDidStartLoad(UIWebView&) {
    if (activityIndicatorView_) activityIndicatorView_->startAnimating();
}

void KWWebViewController::webViewDidFinishLoad(UIWebView& webView) {
    if (activityIndicatorView_) activityIndicatorView_->stopAnimating();
    // A title given by the caller wins. Without one, the first non-empty document title is kept,
    // and later pages do not replace it.
    if (webTitle_.empty()) webTitle_ = webView.stringByEvaluatingJavaScriptFromString("document.title");
}

void KWWebViewController::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>& error) {
    if (!error) return;
    Log::debug(kWebViewControllerLogTag, "webView FailLoadWithError: " + error->domain() + " " +
                                             std::to_string(error->code()));
    // The count goes up before the test: cancellations one to four each start a new load and
    // return without a report, the fifth finds 5 <= 4 false and falls through to the delegate.
    // Other errors are reported the first time.
    if (error->domain() == NSURLErrorDomain && error->code() == NSURLErrorCancelled) {
        ++retryCount_;
        if (retryCount_ <= kWebViewControllerMaxRetries && webview_) {
            webview_->loadRequest(NSURLRequest(requestURLStr_));
            return;
        }
    }
    if (activityIndicatorView_) activityIndicatorView_->stopAnimating();
    // Kept so that reportClose can hand it over when the page closes.
    error_ = error;
    if (auto delegate = delegate_.lock()) delegate->webViewControllerDidFailLoadWithError(*this, error);
}
