/*
 * Stacks an accessory view above an input view inside a window: host clears the former pair, adds
 * the new one and lays it out at once, and dismiss undoes this and drops both references.
 */
#include "uikit/UIInputHostView.h"

void UIInputHostView::host(const Ref<UIView>& window, const Ref<UIView>& inputView,
                           const Ref<UIView>& accessoryView, const CGRect& keyboardFrame) {
    dismiss();
    inputView_ = inputView;
    accessoryView_ = accessoryView;
    if (accessoryView_) addSubview(accessoryView_);
    if (inputView_) addSubview(inputView_);
    CGRect windowFrame = window->frame();
    // Turns screen into window coordinates: with the window at y = 20, a keyboard at y = 264 lands
    // at 244.
    setFrame(keyboardFrame.offset(-windowFrame.origin.x, -windowFrame.origin.y));
    window->addSubview(selfRef<UIView>());
    layoutIfNeeded();
}

void UIInputHostView::dismiss() {
    // Only a view still in this host is removed; one that has moved to another superview stays
    // there.
    if (accessoryView_ && accessoryView_->superview().get() == this) accessoryView_->removeFromSuperview();
    if (inputView_ && inputView_->superview().get() == this) inputView_->removeFromSuperview();
    accessoryView_.reset();
    inputView_.reset();
    removeFromSuperview();
}

void UIInputHostView::layoutSubviews() {
    UIView::layoutSubviews();
    CGFloat width = bounds().size.width;
    CGFloat y = 0;
    if (accessoryView_) {
        CGFloat height = accessoryView_->frame().size.height;
        accessoryView_->setFrame(CGRect{0, y, width, height});
        y += height;
    }
    if (inputView_) inputView_->setFrame(CGRect{0, y, width, inputView_->frame().size.height});
}

Ref<UIView> UIInputHostView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIView::hitTest(point, event);
    return hit.get() == this ? nullptr : hit;
}
