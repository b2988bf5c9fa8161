/*
 * Shows an address or HTML text in a web view and follows the movie player's fullscreen state with
 * its orientations. viewDidLoad registers the observers, sets up the web view and then calls
 * loadUrlRequestAction, which a subclass may override to choose how the address is treated. The
 * fullscreen handlers only store a mask; it takes effect when supportedInterfaceOrientations is
 * next asked.
 */
#include "web/OVPlutvHtmlViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "uikit/UINavigationController.h"

OV_REGISTER_CLASS(OVPlutvHtmlViewController);

namespace {
constexpr UIInterfaceOrientationMask kPlutvFullscreenOrientations =
    UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscape;
}  // namespace

OVPlutvHtmlViewController::~OVPlutvHtmlViewController() {
    // customBackItemClicked may already have released the web view, so releaseWebView must stay
    // harmless when called twice.
    releaseWebView();
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void OVPlutvHtmlViewController::viewDidLoad() {
    Weak<OVPlutvHtmlViewController> weak = weakSelf<OVPlutvHtmlViewController>();
    auto& centre = NSNotificationCenter::defaultCenter();
    // Registered under this, the same key the destructor uses to remove both observers. The
    // handlers hold the screen weakly, so the notification centre does not keep it alive.
    centre.addObserver(this, MPMoviePlayerWillEnterFullscreenNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->WillEnterFullscreenNotification();
    });
    centre.addObserver(this, MPMoviePlayerWillExitFullscreenNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->WillExitFullscreenNotification();
    });
    OVWebScreenBase::viewDidLoad();
    orientations_ = UIInterfaceOrientationMaskPortrait;
    // The web view is set up before the load that uses it.
    setUpWebView();
    loadUrlRequestAction();
}

UIInterfaceOrientationMask OVPlutvHtmlViewController::supportedInterfaceOrientations() const { return orientations_; }

void OVPlutvHtmlViewController::WillEnterFullscreenNotification() { orientations_ = kPlutvFullscreenOrientations; }

void OVPlutvHtmlViewController::WillExitFullscreenNotification() { orientations_ = UIInterfaceOrientationMaskPortrait; }

std::string OVPlutvHtmlViewController::closeItemTitle() const { return NSBundle_Orvyn::ovLocalizedString("close"); }

// Builds the mobile address by putting "m/" before the last path part: "host/7/" loses its
// trailing slash and becomes "host/m/7" plus kPluMobileSuffix. The result is "" when no room part
// can be found.
std::string OVPlutvHtmlViewController::pluMobileURL(const std::string& roomURL) {
    std::string base = roomURL;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const auto slash = base.rfind('/');
    if (slash == std::string::npos) return "";
    const std::string room = base.substr(slash + 1);
    // If only a host follows the scheme, the last slash is the second one of the scheme and the
    // text before it is "http:/" or "https:/". The host must not be taken for a room, so the
    // result is "".
    if (room.empty() || base.compare(0, slash, "http:/") == 0 || base.compare(0, slash, "https:/") == 0) return "";
    return base.substr(0, slash + 1) + "m/" + room + kPluMobileSuffix;
}

void OVPlutvHtmlViewController::loadUrlRequestAction() {
    // HTML text is used only without an address; when both are set, the address decides.
    if (!htmlStr_.empty() && urlStr_.empty()) {
        mWebView()->loadHTMLString(htmlStr_, "");
        return;
    }
    std::string address;
    if (platType_ == 1) {
        address = urlStr_;
    } else if (platType_ == 0) {
        address = pluMobileURL(urlStr_);
    }
    // An address stays empty for a platType_ other than 0 or 1, or when pluMobileURL finds no
    // room; then no request is made.
    if (!address.empty()) mWebView()->loadRequest(NSURLRequest(address));
}

void OVPlutvHtmlViewController::customBackItemClicked() {
    // While the web view has earlier pages the inherited action handles the tap; only after that
    // does the screen release the web view and leave.
    if (hasWebView() && mWebView()->canGoBack()) {
        OVWebScreenBase::customBackItemClicked();
        return;
    }
    releaseWebView();
    popThisScreen();
}

bool OVPlutvHtmlViewController::webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                                                  UIWebViewNavigationType) {
    if (offerToRouter(webView, request)) return false;
    // Being offline only shows a message; the load still goes on. A link taken by the router has
    // already returned, so it shows no message here.
    if (!Reachability::shared()->isReachable()) OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
    updateNavigationItems();
    return true;
}
