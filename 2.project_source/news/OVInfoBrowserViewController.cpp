/*
 * Builds the frame of an article page: its bar items, the back and font-setting actions, and a
 * header, a toolbar and buttons that are each created on first request and then kept. viewDidLoad
 * installs the bar items around its call to setupLayoutSubViews. The buttons hold the page weakly
 * and call back into its methods. Font choices go to the shared OVBrowserDefaults first, and the
 * delegate is told afterwards.
 */
#include "news/OVInfoBrowserViewController.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "hud/OVHudUtil.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInfoFontSetting.h"
#include "storage/NSBundle.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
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
    // Has to follow setImage, because the size is taken from the image; a new button has no size
    // of its own to give the bar item.
    button->sizeToFit();
    // The action stays with the button, and the page holds the button through its bar item, so
    // callers pass closures that capture the page weakly.
    button->addTarget(
        button, [action = std::move(action)](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside);
    return New<UIBarButtonItem>(button);
}

// A button of the page's building blocks calling `action` on the page.
Ref<UIButton> articleBlockButton(const Weak<OVInfoBrowserViewController>& page,
                                 std::function<void(OVInfoBrowserViewController&)> action) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->addTarget(
        button,
        [page, action = std::move(action)](UIControl&, UIEvent*) {
            // The lock keeps the page alive for the length of the call, so the action can take a
            // plain reference; a tap after the page has gone does nothing.
            if (auto self = page.lock()) action(*self);
        },
        UIControlEventTouchUpInside);
    return button;
}

// Adds a white 12-point title to a block button; white needs a dark ground such as the one
// toolBar() sets.
Ref<UIButton> articleToolButton(const Weak<OVInfoBrowserViewController>& page, const char* title,
                                std::function<void(OVInfoBrowserViewController&)> action) {
    auto button = articleBlockButton(page, std::move(action));
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    return button;
}

}  // namespace

void OVInfoBrowserViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(NSBundle::mainBundle()->localizedString(kArticleTitle));
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0x182431"));
    Weak<OVInfoBrowserViewController> weak = weakSelf<OVInfoBrowserViewController>();
    auto settings = UIImage_Orvyn::ovImageNamed("set_night");
    // Keeps the bar's tint from recolouring the icon. If the image is missing, the button is still
    // made, only without a picture.
    if (settings) settings = settings->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
    navigationItem()->setRightBarButtonItem(articleBarButton(settings, kFontButtonIdentifier, "字体设置", [weak] {
        if (auto self = weak.lock()) self->fontSettingAction();
    }));
    // Tells the pop-gesture support that this page wants the navigation bar visible, as its back
    // and font buttons sit there.
    UIViewController_PopGesture::setPrefersNavigationBarHidden(selfRef<OVInfoBrowserViewController>(), false);
    setupLayoutSubViews();
    // Set after setupLayoutSubViews, so this back button replaces any left item put there by then.
    navigationItem()->setLeftBarButtonItem(
        articleBarButton(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"), kBackButtonIdentifier, "返回",
                         [weak] {
            if (auto self = weak.lock()) self->customBackItemClicked();
        }));
}

// Leaves the page in the way it was opened. If the whole navigation stack was presented over
// another screen, the stack is dismissed; otherwise just this page is popped. Without a navigation
// controller nothing happens.
void OVInfoBrowserViewController::customBackItemClicked() {
    auto navigation = navigationController();
    if (!navigation) return;
    if (navigation->presentingViewController()) {
        navigation->dismissViewControllerAnimated(true);
    } else {
        navigation->popViewControllerAnimated(true);
    }
}

// Opens the font panel with the stored night mode and size step. The step is kept as a 64-bit
// value and narrowed to 32 bits for the panel.
void OVInfoBrowserViewController::fontSettingAction() {
    auto defaults = OVBrowserDefaults::sharedInstance();
    auto self = selfRef<OVInfoBrowserViewController>();
    // The panel keeps the page while it is open, and drops it when it closes.
    OVInfoFontSetting::showWithInitWithNightType(
        defaults->nightType(), static_cast<std::int32_t>(defaults->fontSizeType()),
        [self](bool night, std::int64_t step) {
            // Both values are stored before the delegate is called, so it can read the new
            // settings from the shared defaults.
            auto stored = OVBrowserDefaults::sharedInstance();
            stored->setNightType(night);
            stored->setFontSizeType(step);
            if (auto d = self->fontSettingDelegate()) d->afterSettingBrowserFontSizeAndShowType();
        });
}

// Builds the header on the first call and returns the same view afterwards, so its subviews and
// constraints are added only once.
Ref<UIView> OVInfoBrowserViewController::headerView() {
    if (headerView_) return headerView_;
    headerView_ = New<UIView>();
    headerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("EFE5C2"));
    auto bar = headerView_;
    auto left = leftItemBtn();
    auto right = rightItemBtn();
    auto centre = centerItemLabel();
    bar->addSubview(left);
    bar->addSubview(right);
    bar->addSubview(centre);
    // The button spans the bar's full height and is 30 wide, which makes the touch area larger
    // than a small icon would.
    makeConstraints(left, [&](ConstraintMaker& make) {
        make.left().equalTo(bar);
        make.width().equalTo(30);
        make.height().equalTo(bar);
        make.centerY().equalTo(bar);
    });
    right->sizeToFit();
    // Measured after rightItemBtn() has set the image and then fixed as a constraint, so a
    // different image set later would not resize the button.
    const CGSize natural = right->frame().size;
    makeConstraints(right, [&](ConstraintMaker& make) {
        make.right().equalTo(bar).offset(-15);
        make.centerY().equalTo(bar);
        make.size().equalTo(natural);
    });
    // Centred on the bar itself and not between the buttons, so their unequal widths do not shift
    // the title.
    makeConstraints(centre, [&](ConstraintMaker& make) { make.center().equalTo(bar); });
    return headerView_;
}

// Created once and kept. The page owns the button, so it passes only a weak reference to itself; a
// strong one would keep both alive.
Ref<UIButton> OVInfoBrowserViewController::leftItemBtn() {
    if (!leftItemBtn_) {
        leftItemBtn_ = articleBlockButton(weakSelf<OVInfoBrowserViewController>(),
                                          [](OVInfoBrowserViewController& page) { page.leftItemAction(); });
        leftItemBtn_->setImage(UIImage_Orvyn::ovImageNamed("back_normal"), UIControlStateNormal);
        leftItemBtn_->setAccessibilityLabel("返回");
    }
    return leftItemBtn_;
}

// Runs the same fontSettingAction as the navigation bar's right item, so both ways in open the
// same panel.
Ref<UIButton> OVInfoBrowserViewController::rightItemBtn() {
    if (!rightItemBtn_) {
        rightItemBtn_ = articleBlockButton(weakSelf<OVInfoBrowserViewController>(),
                                           [](OVInfoBrowserViewController& page) { page.fontSettingAction(); });
        rightItemBtn_->setImage(UIImage_Orvyn::ovImageNamed("set_normal"), UIControlStateNormal);
        rightItemBtn_->setAccessibilityLabel("字体设置");
    }
    return rightItemBtn_;
}

// The label is kept, so a caller changing its text changes the one headerView() has placed.
Ref<UILabel> OVInfoBrowserViewController::centerItemLabel() {
    if (!centerItemLabel_) {
        centerItemLabel_ = New<UILabel>();
        centerItemLabel_->setText(kArticleTitle);
        centerItemLabel_->setFont(UIFont::systemFontOfSize(14));
        centerItemLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x630201"));
        centerItemLabel_->setTextAlignment(NSTextAlignment::Center);
    }
    return centerItemLabel_;
}

// Returns only the coloured strip; the comment and share buttons are not added to it here, nor is
// it given a frame.
Ref<UIView> OVInfoBrowserViewController::toolBar() {
    if (!toolBar_) {
        toolBar_ = New<UIView>();
        // Colour parts run from 0 to 1, so 6 becomes about 0.024. The .0 matters: 6 / 255 in whole
        // numbers would be 0.
        toolBar_->setBackgroundColor(UIColor::colorWithRed(6 / 255.0, 17 / 255.0, 31 / 255.0, 1));
        toolBar_->setOpaque(true);
    }
    return toolBar_;
}

// Made on the first call without a frame or a parent, so whoever asks for it has to place it.
Ref<UIButton> OVInfoBrowserViewController::commentBtn() {
    if (!commentBtn_) {
        commentBtn_ = articleToolButton(weakSelf<OVInfoBrowserViewController>(), "我要说",
                                        [](OVInfoBrowserViewController& page) { page.commentAction(); });
    }
    return commentBtn_;
}

// Follows the same pattern as commentBtn(): one kept button, placed by the caller, whose tap goes
// to shareAction.
Ref<UIButton> OVInfoBrowserViewController::shareBtn() {
    if (!shareBtn_) {
        shareBtn_ = articleToolButton(weakSelf<OVInfoBrowserViewController>(), "分享",
                                      [](OVInfoBrowserViewController& page) { page.shareAction(); });
    }
    return shareBtn_;
}

// Handles the header's own back button by popping one page, without the check for a presented
// stack that customBackItemClicked makes.
void OVInfoBrowserViewController::leftItemAction() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void OVInfoBrowserViewController::commentAction() { OVHudUtil::alert("添加评论"); }
