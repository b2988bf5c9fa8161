/*
 * Shows the sign-in page as a popup in a window of its own, above a dimmed background. show builds
 * the window and the content once, then animates the box in. A tap outside the box and the page's
 * signSuccessBlock both lead to popOutAnimation, which shrinks the box, fades the backdrop and
 * finally calls close. The view and its window hold each other while the popup is up, so dropping
 * alertWindow_ is what lets both be freed.
 */
#include "personal/sign/OVSignView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "personal/sign/OVPersonalSignViewController.h"
#include "uikit/CAKeyframeAnimation.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

namespace {
// The page needs 320 for the calendar, a gap of 20 and 42 for the button, 382 in all, which leaves
// 18 points below the button.
constexpr CGFloat kSignBoxHeight = 400;
constexpr CGFloat kSignBoxRaise = 20;
}  // namespace

OVSignView::OVSignView() : OVView(UIScreen::mainScreen()->bounds()) {}

// The given rectangle is ignored; the popup takes the size of the screen in any case.
OVSignView::OVSignView(const CGRect&) : OVSignView() {}

CGFloat OVSignView::contentWidthForResolution(unsigned resolution) {
    switch (resolution) {
        case 6: return 317;
        case 7: return 349;
        default: return 270;
    }
}

// Splits 0xRRGGBB into its bytes and scales each to 0..1: 0xFF8000 gives red 1, green 128 / 255 =
// 0.502 and blue 0.
Ref<UIColor> OVSignView::colorWithHex(std::uint32_t hex, CGFloat alpha) {
    return UIColor::colorWithRed(static_cast<CGFloat>((hex >> 16) & 0xFF) / 255,
                                 static_cast<CGFloat>((hex >> 8) & 0xFF) / 255,
                                 static_cast<CGFloat>(hex & 0xFF) / 255, alpha);
}

void OVSignView::show() {
    if (!alertWindow_) {
        alertWindow_ = New<UIWindow>(frame());
        alertWindow_->setWindowLevel(UIWindowLevelStatusBar - kWindowLevelBelowStatusBar);
        alertWindow_->setBackgroundColor(UIColor::clearColor());
        alertWindow_->setHidden(false);
    }
    if (!contentView_) contentView_ = createContentView();
    addSubview(contentView_);
    // The popup becomes a subview of the window that it owns itself.
    alertWindow_->addSubview(selfRef<UIView>());
    popInAnimation();
}

Ref<UIView> OVSignView::createContentView() {
    backgroundView_ = New<UIView>(bounds());
    backgroundView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x000000", 0.3f));
    backgroundView_->setAccessibilityIdentifier("signPopupBackground");
    backgroundView_->setAccessibilityLabel("关闭");
    const Weak<OVSignView> weak = weakSelf<OVSignView>();
    tap_ = New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapBackAction();
    });
    tap_->setDelegate(Weak<UIGestureRecognizerDelegate>(weakSelf<OVSignView>()));
    backgroundView_->addGestureRecognizer(tap_);
    // Added before the box, so that the box lies above the dimmed area.
    addSubview(backgroundView_);

    const CGFloat width = contentWidthForResolution(UIDevice_Category::currentResolution());
    // Centred across and raised by 20: on a 375 by 667 screen with a width of 317, the box starts
    // at x = 187.5 - 158.5 = 29 and y = 333.5 - 20 - 200 = 113.5.
    auto box = New<UIView>(CGRect{bounds().width() / 2 - width / 2, bounds().height() / 2 - kSignBoxRaise - kSignBoxHeight / 2,
                                  width, kSignBoxHeight});
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xababab"));
    box->setClipsToBounds(true);
    addSubview(box);

    signVC_ = New<OVPersonalSignViewController>();
    // The block is stored in the page, which the popup owns, so a strong capture would form a
    // cycle.
    signVC_->signSuccessBlock = [weak] {
        if (auto self = weak.lock()) self->popOutAnimation();
    };
    const auto page = signVC_->view();
    page->setFrame(box->bounds());
    page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    box->addSubview(page);
    return box;
}

void OVSignView::popInAnimation() {
    auto scale = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    // The box starts slightly too large, dips to 0.9 at 60% of the time and settles at 1.0, its
    // normal scale, so nothing has to be reset afterwards.
    scale->setValues({1.1, 0.9, 1.0});
    scale->setKeyTimes({0, 0.6, 1.0});
    scale->setDuration(kPopInDuration);
    contentView_->layer()->addAnimation(scale, "transform.scale");
    const Weak<OVSignView> weak = weakSelf<OVSignView>();
    UIView::animateWithDuration(kPopInDuration, [weak] {
        if (auto self = weak.lock()) self->setBackgroundColor(colorWithHex(0x000000, 0.1));
    });
}

void OVSignView::popOutAnimation() {
    // Held strongly, so the popup survives until the second animation has ended and close has run.
    const Ref<OVSignView> self = selfRef<OVSignView>();
    UIView::animateWithDuration(
        kPopOutDuration,
        [self] {
            if (!self->contentView_) return;
            self->contentView_->setTransform(CGAffineTransform::makeScale(0.8, 0.8));
            self->contentView_->setAlpha(0);
        },
        [self](bool) {
            self->alertWindow_ = nullptr;
            UIView::animateWithDuration(
                kFadeOutDuration, [self] { self->setBackgroundColor(colorWithHex(0x000000, 0)); },
                [self](bool) { self->close(); });
        });
}

void OVSignView::close() {
    removeFromSuperview();
    if (alertWindow_) {
        alertWindow_->setHidden(true);
        alertWindow_ = nullptr;
    }
    // The page's blocks must not keep the popup (nor it them) once it is down.
    if (signVC_) signVC_->signSuccessBlock = nullptr;
}

void OVSignView::tapBackAction() { popOutAnimation(); }

bool OVSignView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    if (&recognizer != tap_.get() || !contentView_) return true;
    // The point is taken in this view's coordinates, the same system as the frame of contentView_,
    // its direct subview. With the box at x 29 to 346 and y 113.5 to 513.5, a tap at (10, 300)
    // closes the popup and one at (100, 300) does not.
    const CGPoint point = recognizer.locationInView(this);
    return !contentView_->frame().contains(point);
}
