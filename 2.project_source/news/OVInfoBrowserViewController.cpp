#include "news/OVInfoBrowserViewController.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInfoFontSetting.h"
#include "storage/NSBundle.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIView.h"

namespace {

// A bar item showing an image in its own colours, findable by its identifier.
Ref<UIBarButtonItem> articleBarButton(const Ref<UIImage>& image, const char* identifier, const char* label,
                                      std::function<void()> action) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setImage(image, UIControlStateNormal);
    button->setAccessibilityIdentifier(identifier);
    button->setAccessibilityLabel(label);
    button->sizeToFit();
    button->addTarget(
        button, [action = std::move(action)](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside);
    return New<UIBarButtonItem>(button);
}

}  // namespace

void OVInfoBrowserViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(NSBundle::mainBundle()->localizedString(kArticleTitle));
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0x182431"));
    Weak<OVInfoBrowserViewController> weak = weakSelf<OVInfoBrowserViewController>();
    auto settings = UIImage_Orvyn::ovImageNamed("set_night");
    if (settings) settings = settings->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
    navigationItem()->setRightBarButtonItem(articleBarButton(settings, kFontButtonIdentifier, "字体设置", [weak] {
        if (auto self = weak.lock()) self->fontSettingAction();
    }));
    UIViewController_PopGesture::setPrefersNavigationBarHidden(selfRef<OVInfoBrowserViewController>(), false);
    setupLayoutSubViews();
    navigationItem()->setLeftBarButtonItem(
        articleBarButton(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"), kBackButtonIdentifier, "返回",
                         [weak] {
            if (auto self = weak.lock()) self->customBackItemClicked();
        }));
}

void OVInfoBrowserViewController::customBackItemClicked() {
    auto navigation = navigationController();
    if (!navigation) return;
    if (navigation->presentingViewController()) {
        navigation->dismissViewControllerAnimated(true);
    } else {
        navigation->popViewControllerAnimated(true);
    }
}

void OVInfoBrowserViewController::fontSettingAction() {
    auto defaults = OVBrowserDefaults::sharedInstance();
    auto self = selfRef<OVInfoBrowserViewController>();
    // The panel keeps the page while it is open, and drops it when it closes.
    OVInfoFontSetting::showWithInitWithNightType(
        defaults->nightType(), static_cast<std::int32_t>(defaults->fontSizeType()),
        [self](bool night, std::int64_t step) {
            auto stored = OVBrowserDefaults::sharedInstance();
            stored->setNightType(night);
            stored->setFontSizeType(step);
            if (auto d = self->fontSettingDelegate()) d->afterSettingBrowserFontSizeAndShowType();
        });
}
