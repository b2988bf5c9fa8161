/*
 * Shows an item's web page on top of the base web screen, filtering each navigation before the
 * base sees it. The address is passed on before the base loads its view, and the share button is
 * added from the first finished load.
 */
#include "news/OVInfoAdsWebBrowserVC.h"

#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "network/http/NSURLRequest.h"
#include "news/OVInfoShareReward.h"
#include "news/OVInformationModel.h"
#include "news/OVWebLinkRule.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"

OV_REGISTER_CLASS(OVInfoAdsWebBrowserVC);

// setHtmlStr has to come before the base viewDidLoad, which starts from the address it finds.
void OVInfoAdsWebBrowserVC::viewDidLoad() {
    // Without an address the base opens its own default page.
    if (informationModel_ && !informationModel_->newsurl.empty()) setHtmlStr(informationModel_->newsurl);
    OVPersonalCenterViewController::viewDidLoad();
    setTitle("资讯详情");
}

bool OVInfoAdsWebBrowserVC::webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                                              UIWebViewNavigationType type) {
    // The order matters: a link taken by the router skips the login check, and one that needs a
    // missing sign-in prompts the user and never reaches the base.
    if (offerToRouter(webView, request)) return false;
    if (OVWebLinkRule::needsLogin(request.URLString()) && !OVPostApiData::sharedInstance()->userInfo()) {
        OVWebLinkRule::askToSignIn();
        return false;
    }
    return OVPersonalCenterViewController::webViewShouldStartLoadWithRequest(webView, request, type);
}

void OVInfoAdsWebBrowserVC::webViewDidFinishLoad(UIWebView& webView) {
    OVPersonalCenterViewController::webViewDidFinishLoad(webView);
    // This callback comes again for later page loads, so the flag keeps the button from being
    // rebuilt, while the base handler above still runs each time.
    if (firstWebViewDidFinishLoad_) return;
    firstWebViewDidFinishLoad_ = true;
    Weak<OVInfoAdsWebBrowserVC> weak = weakSelf<OVInfoAdsWebBrowserVC>();
    auto share = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                      weakSelf<NSObject>(), [weak](UIBarButtonItem&) {
                                          if (auto self = weak.lock()) self->shareInfo();
                                      });
    share->setAccessibilityLabel("分享");
    navigationItem()->setRightBarButtonItem(share);
}

void OVInfoAdsWebBrowserVC::shareInfo() {
    OVInfoShareReward::showShare(informationModel_, selfRef<UIViewController>(), weakSelf<UIViewController>());
}
