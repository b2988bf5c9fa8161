/*
 * Ties the view's visibility to an animating flag and derives its colour and size from its style.
 * Starting and stopping only change that flag and the hidden state.
 */
#include "uikit/UIActivityIndicatorView.h"

#include "uikit/UIColor.h"

namespace {
bool isLarge(UIActivityIndicatorViewStyle s) {
    return s == UIActivityIndicatorViewStyle::WhiteLarge || s == UIActivityIndicatorViewStyle::Large;
}
// Medium and Large share gray with Gray; just the two White styles are white.
Ref<UIColor> colorOf(UIActivityIndicatorViewStyle s) {
    return s == UIActivityIndicatorViewStyle::White || s == UIActivityIndicatorViewStyle::WhiteLarge
               ? UIColor::whiteColor()
               : UIColor::grayColor();
}
}  // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRect(0, 0, isLarge(style) ? 37 : 20, isLarge(style) ? 37 : 20)), style_(style) {
    setUserInteractionEnabled(false);
}

void UIActivityIndicatorView::didInit() {
    UIView::didInit();
    color_ = colorOf(style_);
    // A new indicator is stopped, so it begins hidden unless hidesWhenStopped_ is off.
    setHidden(hidesWhenStopped_);
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style) {
    style_ = style;
    // Replaces a colour set earlier through setColor.
    color_ = colorOf(style);
    invalidateIntrinsicContentSize();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool on) {
    hidesWhenStopped_ = on;
    // While animating only the flag is stored, and stopAnimating applies it later; when stopped,
    // passing false reveals the view at once.
    if (!animating_) setHidden(on);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    return isLarge(style_) ? CGSize{37, 37} : CGSize{20, 20};
}
