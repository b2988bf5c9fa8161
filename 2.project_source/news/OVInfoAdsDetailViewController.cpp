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

namespace {
constexpr CGFloat kAdsDetailBackSpace = -6.5;
}  // namespace

Ref<UIBarButtonItem> OVInfoAdsDetailViewController::customBackBarItem() {
    if (!customBackBarItem_) {
        Weak<OVInfoAdsDetailViewController> weak = weakSelf<OVInfoAdsDetailViewController>();
        customBackBarItem_ = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"),
                                                  UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                                                  [weak](UIBarButtonItem&) {
                                                      if (auto self = weak.lock()) self->customBackItemClicked();
                                                  });
        customBackBarItem_->setAccessibilityLabel("返回");
    }
    return customBackBarItem_;
}

Ref<UIBarButtonItem> OVInfoAdsDetailViewController::closeButtonItem() {
    if (!closeButtonItem_) {
        Weak<OVInfoAdsDetailViewController> weak = weakSelf<OVInfoAdsDetailViewController>();
        closeButtonItem_ = New<UIBarButtonItem>("关闭", UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                                                [weak](UIBarButtonItem&) {
                                                    if (auto self = weak.lock()) self->closeItemClicked();
                                                });
    }
    return closeButtonItem_;
}

void OVInfoAdsDetailViewController::viewDidLoad() {
    OVWebScreenBase::viewDidLoad();
    setUpWebView();
    if (informationModel_) {
        urlStr_ = informationModel_->newsurl;
        if (!urlStr_.empty()) mWebView()->loadRequest(NSURLRequest(urlStr_));
    }
    Weak<OVInfoAdsDetailViewController> weak = weakSelf<OVInfoAdsDetailViewController>();
    navigationItem()->setRightBarButtonItem(
        New<UIBarButtonItem>(kAdsDetailShareTitle, UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                             [weak](UIBarButtonItem&) {
                                 if (auto self = weak.lock()) self->shareClickAction();
                             }));
    updateNavigationItems();
}

void OVInfoAdsDetailViewController::updateNavigationItems() {
    if (!mWebView()->canGoBack()) {
        navigationItem()->setLeftBarButtonItems({customBackBarItem()}, false);
        return;
    }
    auto space = New<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace, Weak<NSObject>(), nullptr);
    space->setWidth(kAdsDetailBackSpace);
    navigationItem()->setLeftBarButtonItems({space, customBackBarItem(), closeButtonItem()}, false);
}

void OVInfoAdsDetailViewController::customBackItemClicked() {
    if (mWebView()->canGoBack()) {
        mWebView()->goBack();
        updateNavigationItems();
        return;
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void OVInfoAdsDetailViewController::closeItemClicked() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void OVInfoAdsDetailViewController::reloadWebView() { mWebView()->reload(); }

void OVInfoAdsDetailViewController::shareClickAction() {
    OVInfoShareReward::showShare(informationModel_, navigationController(), weakSelf<UIViewController>());
}

bool OVInfoAdsDetailViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                                      UIWebViewNavigationType) {
    if (!Reachability::shared()->isReachable()) OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
    updateNavigationItems();
    // Only web pages load; other schemes are not handed to the system.
    return OVWebLinkRule::mayLoad(request.URLString());
}

void OVInfoAdsDetailViewController::webViewDidStartLoad(UIWebView&) { setNetworkActivityIndicatorVisible(true); }

void OVInfoAdsDetailViewController::webViewDidFinishLoad(UIWebView& webView) {
    setNetworkActivityIndicatorVisible(false);
    updateNavigationItems();
    applyFinishedPage(webView);
}

void OVInfoAdsDetailViewController::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>&) {
    setNetworkActivityIndicatorVisible(false);
    updateNavigationItems();
}
