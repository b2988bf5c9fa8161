/*
 * Puts a hint label behind the text of a text view and shows it while there is no text. The label
 * is made in layoutSubviews(), the first time a layout finds a placeholder set, and later layouts
 * refit it. Text change notifications and setTextAndUpdate() both end in textChanged(), which
 * fades the label in or out.
 */
#include "99_im/input/OVIPlaceHolderTextView.h"

#include <algorithm>

#include "core/NSNotificationCenter.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

OVIPlaceHolderTextView::OVIPlaceHolderTextView(const CGRect& frame) : UITextView(frame) {}

OVIPlaceHolderTextView::~OVIPlaceHolderTextView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVIPlaceHolderTextView::didInit() {
    UITextView::didInit();
    placeholderColor_ = UIColor::lightGrayColor();
    // Weak, so that the observer block does not keep the view alive and the destructor can run to
    // remove it.
    Weak<OVIPlaceHolderTextView> weak = selfRef<OVIPlaceHolderTextView>();
    NSNotificationCenter::defaultCenter().addObserver(this, UITextViewTextDidChangeNotification, this,
                                                      [weak](const NSNotification&) {
                                                          if (auto self = weak.lock()) self->textChanged();
                                                      });
}

void OVIPlaceHolderTextView::setPlaceholder(const std::string& placeholder) {
    if (placeholder == placeholder_) return;
    placeholder_ = placeholder;
    // layoutSubviews() is what puts the text into the label, so a layout is forced here.
    setNeedsLayout();
    layoutIfNeeded();
}

void OVIPlaceHolderTextView::setTextAndUpdate(const std::string& text) {
    setText(text);
    textChanged();
}

void OVIPlaceHolderTextView::textChanged() {
    if (placeholder_.empty() || !placeHolderLabel_) return;
    Ref<UILabel> label = placeHolderLabel_;
    const double alpha = text().empty() ? 1 : 0;
    UIView::animateWithDuration(0.25, [label, alpha] { label->setAlpha(alpha); });
}

void OVIPlaceHolderTextView::layoutSubviews() {
    UITextView::layoutSubviews();
    if (placeholder_.empty()) return;
    if (!placeHolderLabel_) {
        placeHolderLabel_ = New<UILabel>(CGRect());
        placeHolderLabel_->setNumberOfLines(0);
        placeHolderLabel_->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        // Font and colour are read at creation, so set them before the first layout that has a
        // placeholder.
        placeHolderLabel_->setFont(font());
        placeHolderLabel_->setBackgroundColor(UIColor::clearColor());
        placeHolderLabel_->setTextColor(placeholderColor_);
        placeHolderLabel_->setAlpha(0);
        placeHolderLabel_->setTag(kPlaceholderTag);
        insertSubview(placeHolderLabel_, 0);
    }
    const UIEdgeInsets inset = textContainerInset();
    // A 240-point-wide view with side insets of 8 leaves 240 - (8 + 8 + 10) = 214; the 10 is 5
    // points on either side, matching the x offset below.
    const CGFloat width = std::max<CGFloat>(0, bounds().size.width - (inset.left + inset.right + 10));
    placeHolderLabel_->setText(placeholder_);
    const CGSize fitted = placeHolderLabel_->sizeThatFits(CGSize{width, 0});
    placeHolderLabel_->setFrame(CGRect{inset.left + 5, inset.top, width, fitted.height});
    if (text().empty()) placeHolderLabel_->setAlpha(1);
}
