/*
 * Shows one web page in landscape and turns app links followed in it into native screens. The
 * address or the HTML has to be set before the view loads, as viewDidLoad starts the one load made
 * here. After that webViewShouldStartLoadWithRequest decides on each request it is asked about:
 * ordinary links go through, and for app links it asks mayFollowAppLinks about the page now shown
 * before it opens a bet.
 */
#include "esports/league/OVAgainstPicVC.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "foundation/NSURL.h"
#include "network/http/NSURLRequest.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVMakerWebHosts.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UIOrientation.h"
#include "uikit/UIScrollView.h"

// Detaches the delegate, so a web view that outlives the controller has nothing to call back. The
// field is tested and not mWebView(), which would create a web view during destruction.
OVAgainstPicVC::~OVAgainstPicVC() {
    if (mWebView_) mWebView_->setDelegate(Weak<UIWebViewDelegate>());
}

UIInterfaceOrientationMask OVAgainstPicVC::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskLandscapeRight;
}

const Ref<UIWebView>& OVAgainstPicVC::mWebView() {
    if (mWebView_) return mWebView_;
    mWebView_ = New<UIWebView>();
    mWebView_->setDelegate(Weak<UIWebViewDelegate>(selfRef<OVAgainstPicVC>()));
    mWebView_->setScalesPageToFit(true);
    const auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
    mWebView_->setBackgroundColor(grey);
    mWebView_->scrollView()->setBackgroundColor(grey);
    return mWebView_;
}

const Ref<UIButton>& OVAgainstPicVC::backBtn() {
    if (backBtn_) return backBtn_;
    backBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    backBtn_->setImage(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"), UIControlStateNormal);
    backBtn_->setAccessibilityLabel("返回");
    Weak<OVAgainstPicVC> weak = weakSelf<OVAgainstPicVC>();
    backBtn_->addTarget(
        selfRef<OVAgainstPicVC>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->customBack();
        },
        UIControlEventTouchUpInside);
    return backBtn_;
}

void OVAgainstPicVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto web = mWebView();
    view()->addSubview(web);
    makeConstraints(web, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    web->addSubview(backBtn());
    makeConstraints(backBtn(), [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.top().equalTo(15);
        make.size().equalTo(CGSize{30, 30});
    });
    // HTML is used only when there is no address; with both set, the address wins.
    if (!htmlStr_.empty() && urlStr_.empty()) {
        web->loadHTMLString(htmlStr_);
    } else {
        web->loadRequest(NSURLRequest(urlStr_));
    }
}

void OVAgainstPicVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Its presentation turns the interface to landscape; the league page under it
    // allows only portrait, so the dismissal turns it back.
    UIDevice::currentDevice()->setOrientation(UIDeviceOrientation::LandscapeRight);
}

void OVAgainstPicVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    // The indicator belongs to the whole app, so it is switched off here in case the page is left
    // while still loading.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
}

void OVAgainstPicVC::customBack() { dismissViewControllerAnimated(true); }

std::optional<std::string> OVAgainstPicVC::paramValueOfUrl(const std::string& url, const std::string& param) {
    return OVAppInnerJumpHelper::paramValueOfUrl(url, param);
}

// Judges the page on display, which may have moved on from the one first opened; while the web
// view has no request, urlStr_ stands in. A page address that does not parse gives false, and
// hosts are compared without regard to case.
bool OVAgainstPicVC::mayFollowAppLinks() const {
    const auto shown = mWebView_ ? mWebView_->request() : std::nullopt;
    const auto page = NSURL::URLWithString(shown ? shown->URLString() : urlStr_);
    if (!page) return false;
    if (OVMakerWebHosts::isMakerPage(*page)) return true;
    const auto plan = NSURL::URLWithString(urlStr_);
    return plan && !plan->host().empty() && str::lowercase(plan->host()) == str::lowercase(page->host());
}

// An app link returns false on every path, so the web view does not load it. For path "/game" with
// id=12 the detail gets betId "12"; a missing or empty id, or the text "null", shows the alert
// instead.
bool OVAgainstPicVC::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                       UIWebViewNavigationType) {
    const std::string& link = request.URLString();
    if (!str::hasPrefix(link, OVAppInnerJumpHelper::kAppSchemePrefix)) return true;
    if (!mayFollowAppLinks()) return false;
    const auto url = NSURL::URLWithString(link);
    if (!url || url->path() != "/game") return false;
    const auto betId = paramValueOfUrl(link, "id");
    if (!betId || betId->empty() || *betId == "null") {
        OVHudUtil::alert(kNoBetText);
        return false;
    }
    if (auto detail = OVAppInnerJumpHelper::screenFor({"OVEsportBetDetailNewVC", {{"betId", *betId}}, {}, {}})) {
        presentViewController(detail, true);
    }
    return false;
}
