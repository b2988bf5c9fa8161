/*
 * Loads a page, decides for each request whether it may go on, and keeps a list of finished
 * addresses for the back button. webViewShouldStartLoadWithRequest refuses an unsigned request to
 * the signed domain and issues a signed copy. webViewDidFinishLoad then adds the address to
 * reqUrlArray_, or shortens the list when isBackReq_ says the load came from the back button. The
 * last entry normally stands for the page on show.
 */
#include "web/OVPersonalCenterViewController.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "core/DispatchQueue.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "web/OVWebHostRules.h"
#include "web/OVWebRequestSigner.h"

OV_REGISTER_CLASS(OVPersonalCenterViewController);

namespace {
// The router opens this screen for maker pages met outside a page (scans).
OV_JUMP_SCREEN_BUILDER(OVPersonalCenterViewController, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVPersonalCenterViewController>();
    // The builder sets only htmlStr, so a request without that text opens the member-centre page.
    screen->setHtmlStr(request.text("htmlStr"));
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

namespace {

constexpr double kPersonalCenterTimeout = 10;

NSURLRequest personalCenterRequest(const std::string& url) {
    NSURLRequest request(url);
    request.setTimeoutInterval(kPersonalCenterTimeout);
    return request;
}

// The publisher's video pages load as they are, before any other rule.
bool personalCenterIsVideoPage(const std::string& url) {
    const std::string host = DeploymentSettings::shared().string("publisherWebHost");
    // Without a configured host no page counts as a video page, and the later rules decide.
    if (host.empty()) return false;
    for (const char* scheme : {"https://", "http://"}) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the host appearing later in a query does not count.
        if (url.rfind(std::string(scheme) + host + "/video", 0) == 0) return true;
    }
    return false;
}

}  // namespace


void OVPersonalCenterViewController::viewDidLoad() {
    OVWebScreenBase::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // A swipe would pop the whole screen at once and bypass the page history that the back button
    // walks.
    UIViewController_PopGesture::setInteractivePopDisabled(selfRef<UIViewController>(), true);
    setUpWebView();
    // The member centre opens if htmlStr_ is empty or urlStr_ is set. The text of urlStr_ itself
    // is not loaded; it only acts as a switch.
    const bool memberCentre = htmlStr_.empty() || !urlStr_.empty();
    mWebView()->loadRequest(personalCenterRequest(memberCentre ? kMemberWebUrl() : htmlStr_));
}

// Two entries are needed because one of them is the current page: with [A] there is nothing to go
// back to, with [A, B] there is A.
void OVPersonalCenterViewController::updateNavigationItems() { showHistoryItems(reqUrlArray_.size() >= 2); }

void OVPersonalCenterViewController::customBackItemClicked() {
    if (reqUrlArray_.size() < 2) {
        if (auto webView = mWebView()) {
            webView->loadRequest(NSURLRequest("about:blank"));
            webView->reload();
        }
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    // Set before the load so that webViewDidFinishLoad shortens the history instead of appending.
    // The list itself stays unchanged until the page has finished, so a failed load loses no
    // entry.
    isBackReq_ = true;
    mWebView()->loadRequest(personalCenterRequest(reqUrlArray_[reqUrlArray_.size() - 2]));
}

void OVPersonalCenterViewController::reloadWebView() { mWebView()->reload(); }

bool OVPersonalCenterViewController::webViewShouldStartLoadWithRequest(UIWebView& webView,
                                                                       const NSURLRequest& request,
                                                                       UIWebViewNavigationType) {
    // Tested before everything else. No load follows a refusal, so the back flag is cleared here;
    // otherwise the next ordinary page would be taken for a step back.
    if (Reachability::shared()->currentReachabilityStatus() == NetworkStatus::NotReachable) {
        isBackReq_ = false;
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return false;
    }
    const std::string& url = request.URLString();
    // The router comes before signing, so a link it takes over is never signed or loaded here.
    if (offerToRouter(webView, request)) return false;
    if (personalCenterIsVideoPage(url)) return true;
    if (!OVWebHostRules::isSignedDomainRequest(url)) return true;
    // The signed copy passes through this method again. This test lets it go on; without it each
    // copy would be refused and issued anew without end.
    if (OVWebRequestSigner::isSigned(request)) return true;
    // Refused now, re-issued signed once this load decision has returned.
    Weak<UIWebView> weakWebView = webView.weakSelf<UIWebView>();
    // The web view is held weakly, so if it is gone before the block runs the request is dropped.
    // The request is captured by value because the reference ends with this call.
    DispatchQueue::global()->async([weakWebView, request] {
        DispatchQueue::main()->async([weakWebView, request] {
            if (auto target = weakWebView.lock()) target->loadRequest(OVWebRequestSigner::signedRequest(request));
        });
    });
    return false;
}

void OVPersonalCenterViewController::webViewDidStartLoad(UIWebView&) { setNetworkActivityIndicatorVisible(true); }

void OVPersonalCenterViewController::webViewDidFinishLoad(UIWebView& webView) {
    const std::string address = webView.request() ? webView.request()->URLString() : webView.pageURL();
    if (isBackReq_) {
        isBackReq_ = false;
        // A step back that finishes on an address not in the history, for example after a
        // redirect, leaves the list as it is.
        if (std::find(reqUrlArray_.begin(), reqUrlArray_.end(), address) != reqUrlArray_.end()) {
            if (reqUrlArray_.back() == address) {
                reqUrlArray_.pop_back();
            } else {
                // Drops entries from the end until the address is found: [A, B, C] finishing on B
                // becomes [A, B]. The search above proves the list is not empty, so size() - 1
                // cannot wrap, and stopping at 1 always keeps the first entry.
                for (std::size_t i = reqUrlArray_.size() - 1; i >= 1; --i) {
                    if (reqUrlArray_[i] == address) break;
                    reqUrlArray_.erase(reqUrlArray_.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
    } else if (reqUrlArray_.empty() || reqUrlArray_.back() != address) {
        reqUrlArray_.push_back(address);
    }
    setNetworkActivityIndicatorVisible(false);
    updateNavigationItems();
    applyFinishedPage(webView);
}

void OVPersonalCenterViewController::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>&) {
    // Ends a failed step back, so that the next page to finish is added to the history.
    isBackReq_ = false;
    setNetworkActivityIndicatorVisible(false);
    updateNavigationItems();
}

void OVPersonalCenterViewController::webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) {
    installBridgeIfTrusted(webView, context);
}
