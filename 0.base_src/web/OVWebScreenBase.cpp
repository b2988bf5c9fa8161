/*
 * Runs a web view inside a screen and keeps the navigation bar in step with it. Load events pass
 * from the web view through the progress tracker to this screen, which updates the activity
 * indicator, the left items and the title. Appearing and disappearing attach and detach the
 * progress bar and the web view's delegate. On a maker's page a script bridge calls back into
 * share and shareScreenshot, and notifyShareSuccess carries the result of a link share back to the
 * page. Subclasses call setUpWebView before they load anything, since it connects the delegates.
 */
#include "web/OVWebScreenBase.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "router/OVAppInnerJumpHelper.h"
#include "share/OVShareImgUtil.h"
#include "share/OVShareUtil.h"
#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "network/http/NSURLRequest.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIProgressView.h"
#include "uikit/UIScrollView.h"
#include "web/OVCenterJSObject.h"
#include "web/OVWebHostRules.h"

namespace {
constexpr CGFloat kWebScreenProgressHeight = 2;
constexpr const char* kWebScreenBackground = "0xe2e2e2";
constexpr CGFloat kWebScreenBackSpace = -6.5;
// The share panels' kind of activity shares.
constexpr int kWebScreenShareKind = 4;
}  // namespace

// The progress bar is a subview of the navigation bar, which can outlive this screen, so it has to
// be taken out by hand. The delegate is cleared before loading stops, so that stopping sends no
// event to a screen being destroyed.
OVWebScreenBase::~OVWebScreenBase() {
    if (progressView_) progressView_->removeFromSuperview();
    if (webView_) {
        webView_->setDelegate(Weak<UIWebViewDelegate>());
        webView_->stopLoading();
    }
}

Ref<UIWebView> OVWebScreenBase::mWebView() {
    if (!webView_) {
        webView_ = New<UIWebView>();
        webView_->setScalesPageToFit(true);
        webView_->setBackgroundColor(UIColor_HexString::colorWithHexString(kWebScreenBackground));
        webView_->scrollView()->setBackgroundColor(UIColor_HexString::colorWithHexString(kWebScreenBackground));
    }
    return webView_;
}

void OVWebScreenBase::setUpWebView() {
    auto root = view();
    auto webView = mWebView();
    root->addSubview(webView);
    makeConstraints(webView, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    progressProxy_ = New<WebViewProgress>();
    // The tracker stands between the two: the web view reports to it, and it reports to this
    // screen twice over, load events through one delegate and the progress value through the
    // other.
    progressProxy_->setWebViewProxyDelegate(selfRef<OVWebScreenBase>());
    progressProxy_->setProgressDelegate(selfRef<OVWebScreenBase>());
    webView->setDelegate(progressProxy_);
    progressView_ = New<UIProgressView>(UIProgressViewStyle::Default);
    if (auto nav = navigationController()) nav->navigationBar()->addSubview(progressView_);
}

// Undoes viewWillDisappear when the screen comes back, for instance after a pushed screen is
// popped. The superview and delegate checks make it do nothing on a first appearance where
// setUpWebView has already attached both. If there was no navigation controller at that time, the
// bar is added here.
void OVWebScreenBase::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (progressView_ && !progressView_->superview()) {
        if (auto nav = navigationController()) nav->navigationBar()->addSubview(progressView_);
    }
    if (webView_ && !webView_->delegate() && progressProxy_) webView_->setDelegate(progressProxy_);
}

void OVWebScreenBase::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    if (progressView_) progressView_->removeFromSuperview();
    if (webView_) webView_->setDelegate(Weak<UIWebViewDelegate>());
    // With the delegate gone, no finish or failure event will arrive to switch the indicator off,
    // so a load still running would leave it on.
    setNetworkActivityIndicatorVisible(false);
}

void OVWebScreenBase::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    auto nav = navigationController();
    if (!progressView_ || !nav) return;
    CGRect bar = nav->navigationBar()->bounds();
    // The top edge is the navigation bar's own height: a bar 44 points high puts the strip at 44
    // to 46, just below it. Setting it at layout time lets the width follow a rotation.
    progressView_->setFrame(CGRect{0, bar.size.height, bar.size.width, kWebScreenProgressHeight});
}

void OVWebScreenBase::webViewProgressUpdateProgress(WebViewProgress&, double value) {
    if (progressView_) progressView_->setProgress(static_cast<float>(value), false);
}

Ref<UIBarButtonItem> OVWebScreenBase::customBackBarItem() {
    if (!customBackBarItem_) {
        // The screen owns the item and the item owns this closure, so a strong reference here
        // would form a cycle and the screen would never be freed.
        Weak<OVWebScreenBase> weak = selfRef<OVWebScreenBase>();
        customBackBarItem_ = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"),
                                                  UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                                                  [weak](UIBarButtonItem&) {
                                                      if (auto self = weak.lock()) self->customBackItemClicked();
                                                  });
        customBackBarItem_->setAccessibilityLabel("返回");
    }
    return customBackBarItem_;
}

Ref<UIBarButtonItem> OVWebScreenBase::closeButtonItem() {
    if (!closeButtonItem_) {
        Weak<OVWebScreenBase> weak = selfRef<OVWebScreenBase>();
        // The title is read once, when the item is made; a later change in what closeItemTitle
        // returns does not reach it.
        closeButtonItem_ = New<UIBarButtonItem>(closeItemTitle(), UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                                                [weak](UIBarButtonItem&) {
                                                    if (auto self = weak.lock()) self->closeItemClicked();
                                                });
    }
    return closeButtonItem_;
}

void OVWebScreenBase::showHistoryItems(bool withClose) {
    if (!withClose) {
        navigationItem()->setLeftBarButtonItems({customBackBarItem()}, false);
        return;
    }
    auto space = New<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace, Weak<NSObject>(), nullptr);
    // A negative fixed space pulls the back item closer to the screen's edge.
    space->setWidth(kWebScreenBackSpace);
    navigationItem()->setLeftBarButtonItems({space, customBackBarItem(), closeButtonItem()}, false);
}

void OVWebScreenBase::updateNavigationItems() { showHistoryItems(webView_ && webView_->canGoBack()); }

void OVWebScreenBase::customBackItemClicked() {
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
        updateNavigationItems();
        return;
    }
    popThisScreen();
}

void OVWebScreenBase::closeItemClicked() { popThisScreen(); }

void OVWebScreenBase::popThisScreen() {
    auto nav = navigationController();
    // A screen outside a navigation stack stays where it is: the back and close items then have
    // nothing to pop.
    if (!nav) return;
    // The first page of a stack presented on its own (a page a notification
    // opened over the tabs) leaves with its stack.
    if (nav->viewControllers().size() <= 1 && nav->presentingViewController()) {
        nav->dismissViewControllerAnimated(true);
        return;
    }
    nav->popViewControllerAnimated(true);
}

void OVWebScreenBase::releaseWebView() {
    if (!webView_) return;
    // The screen hears nothing more of it.
    webView_->setDelegate(Weak<UIWebViewDelegate>());
    webView_->loadRequest(NSURLRequest("about:blank"));
    webView_->reload();
    // From here until mWebView() makes a new view, updateNavigationItems shows the back item
    // alone, customBackItemClicked leaves the screen, and notifyShareSuccess does nothing.
    webView_ = nullptr;
}

void OVWebScreenBase::webViewDidStartLoad(UIWebView&) { setNetworkActivityIndicatorVisible(true); }

void OVWebScreenBase::webViewDidFinishLoad(UIWebView& webView) {
    setNetworkActivityIndicatorVisible(false);
    updateNavigationItems();
    applyFinishedPage(webView);
}

void OVWebScreenBase::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>&) {
    setNetworkActivityIndicatorVisible(false);
    // A failed load can still follow a change in the history, so the left items are refreshed here
    // too; the title stays as it was.
    updateNavigationItems();
}

std::string OVWebScreenBase::shortTitle(const std::string& title) {
    // Lengths are in UTF-16 units, so one emoji can count as two. A title of 10 units is returned
    // whole; one of 11 is cut to 9 plus "…", which again makes 10.
    if (str::utf16Length(title) > 10) return str::utf16Substring(title, 0, 9) + "…";
    return title;
}

void OVWebScreenBase::applyFinishedPage(UIWebView& webView) {
    setTitle(shortTitle(webView.stringByEvaluatingJavaScriptFromString("document.title")));
    webView.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitUserSelect='none';");
    webView.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitTouchCallout='none';");
}

bool OVWebScreenBase::offerToRouter(UIWebView& webView, const NSURLRequest& request) {
    return OVAppInnerJumpHelper::jumpUrlStringOfWebView(request.URLString(), navigationController(), webView.pageURL());
}

// The work inside runs later on the main queue, and only if the same context still shows a maker's
// page. The callbacks hold the screen weakly, so a share call that arrives after the screen has
// gone does nothing.
void OVWebScreenBase::installBridgeIfTrusted(UIWebView& webView, ScriptContext& context) {
    Weak<OVWebScreenBase> weakSelf = selfRef<OVWebScreenBase>();
    OVWebHostRules::whenMakerPageContext(webView, context, [weakSelf](UIWebView&, ScriptContext& pageContext) {
        auto bridge = New<OVCenterJSObject>();
        bridge->setShareCallBack([weakSelf](const std::string& title, const std::string& desc, const std::string& url) {
            if (auto self = weakSelf.lock()) self->share(title, desc, url);
        });
        bridge->setShareSceenshotCallBack([weakSelf] {
            if (auto self = weakSelf.lock()) self->shareScreenshot();
        });
        if (!OVCenterJSObject::installInContext(pageContext, bridge)) Log::warning("web", "bridge not installed");
    });
}

void OVWebScreenBase::setNetworkActivityIndicatorVisible(bool visible) {
    if (auto app = UIApplication::sharedApplication()) app->setNetworkActivityIndicatorVisible(visible);
}

void OVWebScreenBase::share(const std::string& title, const std::string& desc, const std::string& url) {
    Weak<OVWebScreenBase> weak = selfRef<OVWebScreenBase>();
    // The work hops through a global queue and back to the main one, so the panel opens after the
    // calling script callback has had a chance to return. The screen is locked only in the inner
    // block, on the main queue, since it may go away during the hops. The panel's completion holds
    // it weakly for the same reason.
    DispatchQueue::global()->async([weak, title, desc, url] {
        DispatchQueue::main()->async([weak, title, desc, url] {
            auto self = weak.lock();
            if (!self) return;
            OVShareUtil::showShareWithTitle(title, desc, url, UIImage_Orvyn::ovImageNamed("shareicon"),
                                            self->selfRef<UIViewController>(), [weak](long reportCode) {
                                                if (auto screen = weak.lock()) {
                                                    screen->notifyShareSuccess(OVShareUtil::getPlatFormFromType(reportCode));
                                                }
                                            });
            OVShareUtil::sharedInstance()->setShareIdentifierType(kWebScreenShareKind);
        });
    });
}

void OVWebScreenBase::shareScreenshot() {
    Weak<OVWebScreenBase> weak = selfRef<OVWebScreenBase>();
    DispatchQueue::main()->after(1.0, [weak] {
        auto self = weak.lock();
        // After the 1-second wait the screen may have gone or its web view may have been released,
        // and then no panel opens. Otherwise the picture shows the page as it is now, not as it
        // was when the call was made.
        if (!self || !self->webView_) return;
        self->lastScreenshot_ = UIImage_OVTinted::captureScrollView(self->webView_->scrollView());
        OVBaseViewController::eventShareGainsDetail();
        OVShareImgUtil::showShareWithTitle("截图分享", "活动截图", "", self->lastScreenshot_, self->selfRef<UIViewController>());
        OVShareImgUtil::sharedInstance()->setShareIdentifierType(kWebScreenShareKind);
    });
}

void OVWebScreenBase::notifyShareSuccess(const std::string& platformName) {
    if (webView_) notifyShareSuccess(*webView_, platformName);
}

void OVWebScreenBase::notifyShareSuccess(UIWebView& webView, const std::string& platform) {
    // The script's result comes back as text, hence the comparison with "true". A page without the
    // function is left alone, so the call below does not raise a script error in it.
    if (webView.stringByEvaluatingJavaScriptFromString("typeof shareSuccess == 'function';") != "true") return;
    if (auto* context = webView.scriptContext()) context->call("shareSuccess", {Value(platform)});
}
