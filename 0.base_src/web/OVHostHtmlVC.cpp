/*
 * Builds a general page screen for the router and adapts the inherited loading to plain addresses
 * and escaped text. When isNeedChangeOrigin_ is set, viewWillAppear adds a floating back button
 * and turns the device to landscape. The flag must therefore be set before the screen appears.
 */
#include "web/OVHostHtmlVC.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"

OV_REGISTER_CLASS(OVHostHtmlVC);

namespace {
// The router hands this screen outside text (a scanned code that is no
// address) as htmlStr: it is shown as text, never read as markup.
OV_JUMP_SCREEN_BUILDER(OVHostHtmlVC, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVHostHtmlVC>();
    screen->setUrlStr(request.text("urlStr"));
    // Left unset when the request has no htmlStr, so the address is used. If both are given the
    // address wins, because the inherited load shows htmlStr only when urlStr is empty.
    if (request.texts.count("htmlStr")) screen->setHtmlStr(OVHostHtmlVC::pageShowingText(request.text("htmlStr")));
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

namespace {
CGRect hostHtmlBackFrame() { return {10, 15, 30, 30}; }
}  // namespace

Ref<UIButton> OVHostHtmlVC::backBtn() {
    if (!backBtn_) {
        backBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        if (auto image = UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png")) {
            backBtn_->setImage(image->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal), UIControlStateNormal);
        }
        backBtn_->setAccessibilityLabel("返回");
        // The screen owns the button, so a strong reference in the handler would form a cycle and
        // keep both alive.
        Weak<OVHostHtmlVC> weak = selfRef<OVHostHtmlVC>();
        backBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->customBack();
            },
            UIControlEventTouchUpInside);
    }
    return backBtn_;
}

void OVHostHtmlVC::viewWillAppear(bool animated) {
    OVPlutvHtmlViewController::viewWillAppear(animated);
    if (!isNeedChangeOrigin_) return;
    auto button = backBtn();
    button->setFrame(hostHtmlBackFrame());
    mWebView()->addSubview(button);
    UIDevice::currentDevice()->setOrientation(UIDeviceOrientation::LandscapeRight);
}

void OVHostHtmlVC::viewWillDisappear(bool animated) {
    OVPlutvHtmlViewController::viewWillDisappear(animated);
    setNetworkActivityIndicatorVisible(false);
}

UIInterfaceOrientationMask OVHostHtmlVC::supportedInterfaceOrientations() const {
    // Replaces the inherited answer, so movie fullscreen notifications do not change the
    // orientations of this screen.
    return isNeedChangeOrigin_ ? UIInterfaceOrientationMaskLandscapeRight : UIInterfaceOrientationMaskPortrait;
}

void OVHostHtmlVC::customBack() { dismissViewControllerAnimated(true); }

std::string OVHostHtmlVC::pageShowingText(const std::string& text) {
    std::string escaped = "<p>";
    // Works byte by byte: the bytes of multi-byte UTF-8 characters never equal these five ASCII
    // characters and pass unchanged. Since '&' is escaped too, text that already holds an entity
    // is shown literally.
    for (char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped + "</p>";
}

void OVHostHtmlVC::loadUrlRequestAction() {
    // Must come before the inherited call: type 1 uses urlStr as it stands, while type 0 would
    // rewrite it through pluMobileURL.
    setPlatType(1);
    OVPlutvHtmlViewController::loadUrlRequestAction();
}
