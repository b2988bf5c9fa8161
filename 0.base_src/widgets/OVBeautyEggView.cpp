/*
 * Shows a full-screen picture in its own window and takes it down again after a tap. show creates
 * the window and the picture, puts this view into the window and starts the pop-in. A tap goes
 * through tapBackAction, which tells the delegate and then starts popOutAnimation, whose
 * completion hides and releases the window.
 */
#include "widgets/OVBeautyEggView.h"

#include "uikit/CAKeyframeAnimation.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"
#include "widgets/OVBundleImage.h"

// The frame passed in is ignored; the view takes the main screen's size.
OVBeautyEggView::OVBeautyEggView(const CGRect&)
    : OVView(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), UIScreen::mainScreen()->bounds().height()}) {}

void OVBeautyEggView::didInit() {
    OVView::didInit();
    setBackgroundColor(colorWithHex(0x000000, 0.1));
}

// Splits 0xRRGGBB into bytes and scales each to the range 0 to 1: 0xFF8000 gives red 1.0, green
// 128 / 255, about 0.502, and blue 0.
Ref<UIColor> OVBeautyEggView::colorWithHex(unsigned hex, double alpha) {
    return UIColor::colorWithRed(((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0,
                                 alpha);
}

double OVBeautyEggView::widthOfView(const UIView& view) { return view.frame().width(); }
double OVBeautyEggView::heightOfView(const UIView& view) { return view.frame().height(); }
double OVBeautyEggView::leftOfView(const UIView& view) { return view.frame().origin.x; }
double OVBeautyEggView::topOfView(const UIView& view) { return view.frame().origin.y; }
double OVBeautyEggView::rightOfView(const UIView& view) { return view.frame().origin.x + view.frame().width(); }
double OVBeautyEggView::bottomOfView(const UIView& view) { return view.frame().origin.y + view.frame().height(); }

void OVBeautyEggView::createContentView() {
    contentView_ = New<UIImageView>(bounds());
    contentView_->setUserInteractionEnabled(true);
    OVBundleImage::show(contentView_, "beauty_egg");
    contentView_->setBackgroundColor(colorWithHex(0x000000, 0.1));
    Weak<OVBeautyEggView> weak = weakSelf<OVBeautyEggView>();
    // The picture belongs to this view and holds the recognizer, so a strong capture here would be
    // a cycle.
    contentView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto egg = weak.lock()) egg->tapBackAction();
    }));
}

void OVBeautyEggView::show() {
    if (!alertWindow_) {
        alertWindow_ = New<UIWindow>(frame());
        // One level above the status bar, so that the picture covers it as well.
        alertWindow_->setWindowLevel(UIWindowLevelStatusBar + 1);
        alertWindow_->setBackgroundColor(UIColor::clearColor());
        alertWindow_->setHidden(false);
    }
    if (contentView_) {
        contentView_->setFrame(bounds());
    } else {
        createContentView();
    }
    addSubview(contentView_);
    // From here the view holds the window and the window holds the view. This keeps the overlay
    // alive without an outside owner until popOutAnimation breaks the cycle.
    alertWindow_->addSubview(selfRef<UIView>());
    popInAnimation();
}

void OVBeautyEggView::popInAnimation() {
    auto pop = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    pop->setValues({CAValue(1.1), CAValue(0.9), CAValue(1.0)});
    // Key times are fractions of the duration: the scale starts at 1.1, reaches 0.9 after about
    // 0.153 of the 0.2555 seconds and settles at 1.0.
    pop->setKeyTimes({0, 0.6, 1.0});
    pop->setDuration(kPopInDuration);
    contentView_->layer()->addAnimation(pop, "transform.scale");
    auto self = selfRef<OVBeautyEggView>();
    UIView::animateWithDuration(kPopInDuration, [self] { self->setBackgroundColor(colorWithHex(0x000000, 0.1)); });
}

void OVBeautyEggView::tapBackAction() {
    // The delegate is told before the animation starts, while the window is still up.
    if (auto delegate = delegate_.lock()) delegate->tapInBeautyEggView(*this);
    popOutAnimation();
}

void OVBeautyEggView::popOutAnimation() {
    auto self = selfRef<OVBeautyEggView>();
    UIView::animateWithDuration(
        kPopOutDuration,
        [self] {
            self->contentView_->setTransform(CGAffineTransform::makeScale(0.8, 0.8));
            self->contentView_->setAlpha(0);
        },
        [self](bool) {
            if (self->alertWindow_) self->alertWindow_->setHidden(true);
            self->removeFromSuperview();
            // Together with the removal above, this ends the mutual ownership; the captured self
            // keeps the view valid until the completion is done.
            self->alertWindow_ = nullptr;
        });
    // The dimming fades in 0.2 seconds, ahead of the picture's 0.3.
    UIView::animateWithDuration(0.2, [self] { self->setBackgroundColor(colorWithHex(0x000000, 0)); });
}
