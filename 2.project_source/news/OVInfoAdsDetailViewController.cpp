/*
 * Opens an advertisement's address in a web view and offers its share from the navigation bar.
 * viewDidLoad copies the address from the item once, so an item set later changes what is shared
 * but not what is loaded. Each navigation then passes through webViewShouldStartLoadWithRequest.
 */
#include "news/OVInfoAdsDetailViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/http/NSURLRequest.h"
#include "news/OVInfoShareReward.h"
#include "news/OVInformationModel.h"
#include "news/OVWebLinkRule.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

OV_REGISTER_CLASS(OVInfoAdsDetailViewController);

void OVInfoAdsDetailViewController::viewDidLoad() {
    OVWebScreenBase::viewDidLoad();
    setUpWebView();
    if (informationModel_) {
        urlStr_ = informationModel_->newsurl;
        // An item with an empty address starts no load, yet the share button is still added.
        if (!urlStr_.empty()) mWebView()->loadRequest(NSURLRequest(urlStr_));
    }
    Weak<OVInfoAdsDetailViewController> weak = weakSelf<OVInfoAdsDetailViewController>();
    navigationItem()->setRightBarButtonItem(
        New<UIBarButtonItem>(kAdsDetailShareTitle, UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                             [weak](UIBarButtonItem&) {
                                 // The bar item belongs to the page, so its handler holds the page
                                 // weakly to avoid a cycle.
                                 if (auto self = weak.lock()) self->shareClickAction();
                             }));
    updateNavigationItems();
}

void OVInfoAdsDetailViewController::reloadWebView() { mWebView()->reload(); }

void OVInfoAdsDetailViewController::shareClickAction() {
    OVInfoShareReward::showShare(informationModel_, navigationController(), weakSelf<UIViewController>());
}

bool OVInfoAdsDetailViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                                      UIWebViewNavigationType) {
    // Being offline only shows the message; whether the load goes ahead still depends on mayLoad
    // alone.
    if (!Reachability::shared()->isReachable()) OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
    updateNavigationItems();
    // Only web pages load; other schemes are not handed to the system.
    return OVWebLinkRule::mayLoad(request.URLString());
}
