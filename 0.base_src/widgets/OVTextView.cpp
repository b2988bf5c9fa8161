/*
 * Lays a label over the text view and hides it whenever there is text. didInit creates the label,
 * and the setters use it without a check, so they may be called only after that. Edits reach the
 * label through the text-changed notification, and text set in code through setText.
 */
#include "widgets/OVTextView.h"

#include "core/NSNotificationCenter.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

OVTextView::OVTextView(const CGRect& frame) : UITextView(frame) {}

// The notification centre was given this object as observer, so the registration must end with it.
OVTextView::~OVTextView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVTextView::didInit() {
    UITextView::didInit();
    padding_ = kDefaultPadding;
    const CGRect f = frame();
    placeholderLabel_ = New<UILabel>(CGRect{8, 8, f.width() - 16, f.height()});
    placeholderLabel_->setNumberOfLines(0);
    placeholderLabel_->setTextColor(UIColor::lightGrayColor());
    placeholderLabel_->setBackgroundColor(UIColor::clearColor());
    placeholderLabel_->setFont(font());
    addSubview(placeholderLabel_);
    Weak<OVTextView> weak = weakSelf<OVTextView>();
    NSNotificationCenter::defaultCenter().addObserver(this, UITextViewTextDidChangeNotification, this,
                                                      [weak](const NSNotification&) {
                                                          if (auto view = weak.lock()) view->updatePlaceholderVisibility();
                                                      });
    updatePlaceholderVisibility();
}

std::string OVTextView::placeholder() const { return placeholderLabel_->text(); }

void OVTextView::setPlaceholder(const std::string& placeholder) {
    // Setting the same text again skips the new measurement.
    if (placeholderLabel_->text() == placeholder) return;
    placeholderLabel_->setText(placeholder);
    placeholderLabel_->sizeToFit();
}

void OVTextView::setText(const std::string& text) {
    UITextView::setText(text);
    updatePlaceholderVisibility();
}

void OVTextView::setFont(const Ref<UIFont>& font) {
    UITextView::setFont(font);
    placeholderLabel_->setFont(font);
}

void OVTextView::updatePlaceholderVisibility() { placeholderLabel_->setHidden(!text().empty()); }

void OVTextView::layoutSubviews() {
    UITextView::layoutSubviews();
    const CGRect b = bounds();
    // The padding is taken off both sides: 300 points wide with a padding of 8 leaves 284.
    // sizeToFit then shrinks the label to its text.
    placeholderLabel_->setFrame(CGRect{padding_, 8, b.width() - 2 * padding_, b.height()});
    placeholderLabel_->sizeToFit();
}
