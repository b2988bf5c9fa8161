/*
 * Puts a given content view on a translucent black backdrop. loadView builds the pair, and later
 * layout passes center the content again, so it stays in the middle when the backdrop changes
 * size.
 */
#include "uikit/CustomAlertController.h"

#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"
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
    setView(backdrop);
}

void CustomAlertController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    auto root = viewIfLoaded();
    if (!content_ || !root) return;
    auto b = root->bounds();
    // A center is given in the superview's coordinates, so the origin of the bounds counts too;
    // the content's size is left alone.
    content_->setCenter(CGPoint{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2});
}
