/*
 * Shows one address or HTML text in the shared web view, offering links to the router before they
 * load.
 */
#include "web/neighbours/OVPlutvHtmlViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"

OV_REGISTER_CLASS(OVPlutvHtmlViewController);

void OVPlutvHtmlViewController::viewDidLoad() {
    OVWebScreenBase::viewDidLoad();
    // Comes before the load, because it connects the delegate through which the first page's
    // events arrive.
    setUpWebView();
    loadUrlRequestAction();
}

UIInterfaceOrientationMask OVPlutvHtmlViewController::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait;
}

void OVPlutvHtmlViewController::loadUrlRequestAction() {
    // The address wins when both are set.
    if (!htmlStr_.empty() && urlStr_.empty()) {
        mWebView()->loadHTMLString(htmlStr_, "");
    } else {
        mWebView()->loadRequest(NSURLRequest(urlStr_));
    }
}

bool OVPlutvHtmlViewController::webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                                                  UIWebViewNavigationType) {
    if (offerToRouter(webView, request)) return false;
    // Being offline only shows a notice; the load still goes ahead and can fail through the usual
    // event.
    if (!Reachability::shared()->isReachable()) OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
    return true;
}

void OVPlutvHtmlViewController::webViewDidFinishLoad(UIWebView& webView) { applyFinishedPage(webView); }
