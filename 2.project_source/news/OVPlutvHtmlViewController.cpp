/*
 * Shows a web page with a progress bar hung under the navigation bar and navigation items that
 * follow the web history. viewDidLoad puts a progress proxy between the web view and this page:
 * the proxy is the web view's delegate, and this page receives the web callbacks and the progress
 * values from it. The address, HTML text and kind should be set before the view loads, because
 * viewDidLoad starts the request. The progress bar sits in the navigation controller's bar, so it
 * is attached and removed as the page comes and goes.
 */
#include "news/OVPlutvHtmlViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/http/NSURLRequest.h"
#include "news/OVWebLinkRule.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIProgressView.h"
#include "uikit/UIScrollView.h"

OV_REGISTER_CLASS(OVPlutvHtmlViewController);

// "host/12345/" loses its last "/", splits into "host/" and "12345", and becomes "host/m/12345"
// plus the suffix.
std::string OVPlutvHtmlViewController::pluMobileURL(const std::string& roomURL) {
    std::string base = roomURL;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const auto slash = base.rfind('/');
    if (slash == std::string::npos) return "";
    const std::string room = base.substr(slash + 1);
    // With a bare host the last "/" is the second one of "//", so the text before it is "http:/"
    // or "https:/". Without this test the host would be taken for a room.
    if (room.empty() || base.compare(0, slash, "http:/") == 0 || base.compare(0, slash, "https:/") == 0) return "";
    return base.substr(0, slash + 1) + "m/" + room + kPluMobileSuffix;
}

// Lengths are in UTF-16 units. A title of 10 units stays whole; one of 12 keeps its first 9 and
// gains the ellipsis, which makes 10 again.
std::string OVPlutvHtmlViewController::shortTitle(const std::string& title) {
    if (str::utf16Length(title) <= 10) return title;
    return str::utf16Substring(title, 0, 9) + "…";
}

// Created on first use, so a caller may ask for it before the view has loaded. Code that merely
// wants to know the history state tests mWebView_ instead, which creates nothing.
Ref<UIWebView> OVPlutvHtmlViewController::mWebView() {
    if (!mWebView_) {
        mWebView_ = New<UIWebView>();
        mWebView_->setScalesPageToFit(true);
        auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
        mWebView_->setBackgroundColor(grey);
        mWebView_->scrollView()->setBackgroundColor(grey);
    }
    return mWebView_;
}

void OVPlutvHtmlViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto web = mWebView();
    web->setFrame(view()->bounds());
    web->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(web);
    auto self = selfRef<OVPlutvHtmlViewController>();
    // The web view refers to the proxy weakly, so the member is what keeps it alive. The proxy in
    // turn refers to this page weakly, which avoids an ownership cycle.
    progressProxy_ = New<WebViewProgress>();
    progressProxy_->setWebViewProxyDelegate(Weak<UIWebViewDelegate>(self));
    progressProxy_->setProgressDelegate(Weak<WebViewProgressDelegate>(self));
    web->setDelegate(Weak<UIWebViewDelegate>(progressProxy_));
    progressView_ = New<UIProgressView>(UIProgressViewStyle::Bar);
    placeProgressBar();
    updateNavigationItems();
    loadUrlRequestAction();
}

// May be called repeatedly: the frame is renewed, but the view is added only when it is not in
// this bar yet. For a bar 44 points high the frame starts at y = 44, directly below it. Without a
// navigation controller nothing happens, and viewWillAppear tries again.
void OVPlutvHtmlViewController::placeProgressBar() {
    auto navigation = navigationController();
    if (!navigation || !progressView_) return;
    auto bar = navigation->navigationBar();
    progressView_->setFrame(CGRect{0, bar->bounds().height(), bar->bounds().width(), 2});
    if (progressView_->superview() != bar) bar->addSubview(progressView_);
}

void OVPlutvHtmlViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Back from a pushed screen: the bar was taken off when this page left.
    placeProgressBar();
}

void OVPlutvHtmlViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    // The navigation bar is shared with the other pages of the stack, so a progress bar left there
    // would show on the next one.
    if (progressView_) progressView_->removeFromSuperview();
}

void OVPlutvHtmlViewController::viewWillLayoutSubviews() {
    OVBaseViewController::viewWillLayoutSubviews();
    // Follows a change of the bar's size only while attached, so a layout pass after the page has
    // left does not put it back.
    if (progressView_ && progressView_->superview()) placeProgressBar();
}

// HTML text is used only when no address is set. Otherwise kind 1 loads the address as given and
// kind 0 its mobile form; another kind, or an address that names no room, loads nothing.
void OVPlutvHtmlViewController::loadUrlRequestAction() {
    auto web = mWebView();
    if (!htmlStr_.empty() && urlStr_.empty()) {
        web->loadHTMLString(htmlStr_);
        return;
    }
    std::string address;
    if (platType_ == 1) {
        address = urlStr_;
    } else if (platType_ == 0) {
        address = pluMobileURL(urlStr_);
    }
    if (address.empty()) return;
    web->loadRequest(NSURLRequest(address));
}

void OVPlutvHtmlViewController::updateNavigationItems() {
    // The items belong to this page's navigation item, so a strong capture in their actions would
    // keep the page alive.
    Weak<OVPlutvHtmlViewController> weak = weakSelf<OVPlutvHtmlViewController>();
    auto back = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"),
                                     UIBarButtonItemStyle::Plain, selfRef<NSObject>(), [weak](UIBarButtonItem&) {
                                         if (auto self = weak.lock()) self->customBackItemClicked();
                                     });
    // The close item appears once there is history to walk back through, since the back item alone
    // would then need several taps to leave. The load callbacks call this again to keep the items
    // current.
    if (mWebView_ && mWebView_->canGoBack()) {
        auto close = New<UIBarButtonItem>(NSBundle_Orvyn::ovLocalizedString("close"), UIBarButtonItemStyle::Plain,
                                          selfRef<NSObject>(), [weak](UIBarButtonItem&) {
                                              if (auto self = weak.lock()) self->closeItemClicked();
                                          });
        navigationItem()->setLeftBarButtonItems({back, close});
    } else {
        navigationItem()->setLeftBarButtonItem(back);
    }
}

void OVPlutvHtmlViewController::customBackItemClicked() {
    if (mWebView_ && mWebView_->canGoBack()) {
        mWebView_->goBack();
        return;
    }
    closeItemClicked();
}

void OVPlutvHtmlViewController::closeItemClicked() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool OVPlutvHtmlViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                                  UIWebViewNavigationType) {
    // A refused link returns before the notice and the item update, so the page stays as it is.
    if (!OVWebLinkRule::mayLoad(request.URLString())) return false;
    // Being offline shows a notice but does not stop the load.
    if (!Reachability::shared()->isReachable()) OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
    updateNavigationItems();
    return true;
}

void OVPlutvHtmlViewController::webViewDidFinishLoad(UIWebView& web) {
    updateNavigationItems();
    setTitle(shortTitle(web.stringByEvaluatingJavaScriptFromString("document.title")));
    // These styles belong to the loaded document, so they are set again after each finished load.
    // They turn off text selection and the long-press callout.
    web.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitUserSelect='none';");
    web.stringByEvaluatingJavaScriptFromString("document.documentElement.style.webkitTouchCallout='none';");
}

void OVPlutvHtmlViewController::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>&) { updateNavigationItems(); }

void OVPlutvHtmlViewController::webViewProgressUpdateProgress(WebViewProgress&, double value) {
    if (progressView_) progressView_->setProgress(static_cast<float>(value), false);
}
