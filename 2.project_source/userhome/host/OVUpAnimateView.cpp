/*
 * Plays a short frame animation in a window it creates for itself. show() builds the window and
 * the image view, puts them together and hands over to popInAnimation(), which starts the frames
 * and a timer of the same length that ends in dismiss(). Window and view hold each other in the
 * meantime, so dismiss() has to break that tie before either can be freed.
 */
#include "userhome/host/OVUpAnimateView.h"

#include <string>
#include <vector>

#include "6_util/UIImage+Orvyn.h"
#include "core/DispatchQueue.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

OVUpAnimateView::OVUpAnimateView(const CGRect&) : OVView(CGRect{0, 0, kPopupWidth, kPopupHeight}) {
    setBackgroundColor(UIColor::clearColor());
}

Ref<UIImageView> OVUpAnimateView::createContentView() {
    auto imageView = New<UIImageView>(bounds());
    std::vector<Ref<UIImage>> frames;
    frames.reserve(kFrameCount);
    // The names run from up_0 to up_18, and 19 frames in 1.5 seconds give each about 0.08 seconds.
    for (int i = 0; i < kFrameCount; ++i) frames.push_back(UIImage_Orvyn::ovImageNamed("up_" + std::to_string(i)));
    imageView->setAnimationImages(std::move(frames));
    imageView->setAnimationDuration(kAnimationDuration);
    imageView->setAnimationRepeatCount(1);
    imageView->setBackgroundColor(UIColor::clearColor());
    return imageView;
}

void OVUpAnimateView::show() {
    if (!alertWindow_) {
        alertWindow_ = New<UIWindow>(UIScreen::mainScreen()->bounds());
        alertWindow_->setWindowLevel(UIWindowLevelStatusBar + 1);
        alertWindow_->setBackgroundColor(UIColor::clearColor());
        // A decoration only: touches fall through to the app's windows below.
        alertWindow_->setUserInteractionEnabled(false);
        alertWindow_->setHidden(false);
    }
    if (contentView_) {
        contentView_->setFrame(bounds());
    } else {
        contentView_ = createContentView();
    }
    addSubview(contentView_);
    alertWindow_->addSubview(selfRef<UIView>());
    setCenter(alertWindow_->bounds().center());
    popInAnimation();
}

void OVUpAnimateView::popInAnimation() {
    contentView_->startAnimating();
    // The window leaves as the last frame ends, rather than covering the
    // screen with nothing for another two seconds.
    Weak<OVUpAnimateView> weakSelf = selfRef<OVUpAnimateView>();
    DispatchQueue::main()->after(kAnimationDuration, [weakSelf] {
        if (auto self = weakSelf.lock()) self->dismiss();
    });
}

void OVUpAnimateView::dismiss() {
    if (!alertWindow_) return;
    // Moving the reference out empties the field, so a second dismiss() returns at the check
    // above, while the local keeps the window alive until it is hidden.
    auto window = std::move(alertWindow_);
    window->setHidden(true);
    removeFromSuperview();
}
