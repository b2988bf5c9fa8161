/*
 * Turns an image view with an endless layer animation and pauses it while the app is in the
 * background. isAnimating_ is the state callers see; spinOnReturn_ carries it from the background
 * notification to the next activation. The image view is made on first use, but its picture is
 * loaded only at layout.
 */
#include "list/OVActivityIndicator.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/NSNotificationCenter.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImageView.h"

OVActivityIndicator::OVActivityIndicator(const CGRect& frame) : OVView(frame) {}

OVActivityIndicator::~OVActivityIndicator() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVActivityIndicator::didInit() {
    OVView::didInit();
    innerInit();
}

void OVActivityIndicator::innerInit() {
    // Weak, so that the registered blocks do not keep the view alive and its destructor can remove
    // them.
    Weak<OVActivityIndicator> weak = weakSelf<OVActivityIndicator>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, UIApplicationDidEnterBackgroundNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->handleEnterBackground();
    });
    center.addObserver(this, UIApplicationDidBecomeActiveNotification, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->handleBecomeActive();
    });
}

Ref<UIImageView> OVActivityIndicator::imgIndicator() {
    if (!imgIndicator_) {
        imgIndicator_ = New<UIImageView>();
        addSubview(imgIndicator_);
    }
    return imgIndicator_;
}

void OVActivityIndicator::startAnimating() {
    isAnimating_ = true;
    auto layer = imgIndicator()->layer();
    // A second start clears the running turn first, so one animation remains and begins again at
    // angle 0.
    layer->removeAllAnimations();
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation");
    spin->setFromValue(0.0);
    // 2π, one full turn: each round ends at the angle where the next begins, so the repeat shows
    // no jump.
    spin->setToValue(static_cast<double>(6.2831855f));
    spin->setDuration(static_cast<double>(0.7f));
    spin->setRepeatCount(CAAnimationRepeatForever);
    layer->addAnimation(spin, kSpinAnimationKey);
}

void OVActivityIndicator::stopAnimating() {
    isAnimating_ = false;
    imgIndicator()->layer()->removeAllAnimations();
}

void OVActivityIndicator::handleEnterBackground() {
    // Must be saved before stopAnimating, which clears isAnimating_.
    spinOnReturn_ = isAnimating_;
    if (isAnimating_) stopAnimating();
}

void OVActivityIndicator::handleBecomeActive() {
    // Only what was spinning when the app left spins again: an idle
    // footer's still image stays still.
    if (spinOnReturn_ && !isAnimating_) startAnimating();
    // Good for one return only: the app can also become active without having been in the
    // background, and an old flag would then restart a spinner that was stopped since.
    spinOnReturn_ = false;
}

void OVActivityIndicator::layoutSubviews() {
    OVView::layoutSubviews();
    auto imageView = imgIndicator();
    // The name counts only while there is no image, so setting another name after a successful
    // load leaves the picture unchanged. A failed load is tried again at the next layout.
    if (!imageView->image() && !indicatorImageName_.empty()) {
        imageView->setImage(UIImage_Orvyn::ovImageNamed(indicatorImageName_));
        if (!imageView->image()) imageView->setMissingImageName(indicatorImageName_);
    }
    imageView->setFrame(CGRect{0, 0, bounds().width(), bounds().height()});
}
