#include "uikit/CustomAlertController.h"

#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

CustomAlertController::CustomAlertController(Ref<UIView> contentView) : content_(std::move(contentView)) {
    setModalPresentationStyle(UIModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(UIModalTransitionStyle::CrossDissolve);
}

void CustomAlertController::loadView() {
    auto backdrop = New<UIView>(UIScreen::mainScreen()->bounds());
    backdrop->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    backdrop->setBackgroundColor(UIColor::colorWithWhite(0, kDimAlpha));
    backdrop->setOpaque(false);
    if (content_) backdrop->addSubview(content_);
    const Weak<CustomAlertController> weak = weakSelf<CustomAlertController>();
    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self || !self->dismissOnBackgroundTap_) return;
        auto root = self->viewIfLoaded();
        if (!root) return;
        if (self->content_ && self->content_->superview() == root &&
            self->content_->frame().contains(recognizer.locationInView(root))) {
            return;
        }
        self->dismissViewControllerAnimated(true);
    });
    tap->setCancelsTouchesInView(false);
    backdrop->addGestureRecognizer(tap);
    setView(backdrop);
}

void CustomAlertController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    auto root = viewIfLoaded();
    if (!content_ || !root) return;
    auto b = root->bounds();
    const CGFloat centreY =
        contentTop_ >= 0 ? b.origin.y + contentTop_ + content_->bounds().size.height / 2 : b.origin.y + b.size.height / 2;
    content_->setCenter(CGPoint{b.origin.x + b.size.width / 2, centreY});
}
