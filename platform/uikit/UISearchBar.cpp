/*
 * Builds a search field and a cancel button as two subviews and translates what happens in them
 * into calls on the bar's own delegate. Text, placeholder and first-responder state live in the
 * inner field, so those methods forward to it and keep no copy. Both subviews are created in
 * didInit, and the accessors dereference them unchecked, so nothing here may be called before it
 * has run.
 */
#include "uikit/UISearchBar.h"

#include <algorithm>

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UITextField.h"

namespace {
constexpr CGFloat kInset = 8;
// The field's own height; a lower bar centres a field as high as itself.
constexpr CGFloat kFieldHeight = 28;
}

UISearchBar::UISearchBar(const CGRect& frame) : UIView(frame) {}

// Editing changes and cancel taps arrive through control actions, while begin, end, range changes
// and return arrive through the text field delegate methods below.
void UISearchBar::didInit() {
    UIView::didInit();
    field_ = New<UITextField>();
    field_->setBorderStyle(UITextBorderStyle::RoundedRect);
    field_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field_->setReturnKeyType(UIReturnKeyType::Search);
    field_->setDelegate(weakSelf<UISearchBar>());
    field_->addTarget(
        weakSelf<NSObject>(),
        [this](UIControl&, UIEvent*) {
            if (auto d = delegate()) d->searchBarTextDidChange(*this, field_->text());
        },
        UIControlEventEditingChanged);
    cancelButton_ = New<UIButton>();
    cancelButton_->setTitle("Cancel", UIControlStateNormal);
    cancelButton_->setTitleColor(UIColor::systemBlueColor(), UIControlStateNormal);
    // Matches the initial showsCancel_ of false; setShowsCancelButton keeps the two in step
    // afterwards.
    cancelButton_->setHidden(true);
    cancelButton_->addTarget(
        weakSelf<NSObject>(),
        [this](UIControl&, UIEvent*) {
            if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
        },
        UIControlEventTouchUpInside);
    addSubview(field_);
    addSubview(cancelButton_);
}

std::string UISearchBar::text() const { return field_->text(); }
void UISearchBar::setText(const std::string& text) { field_->setText(text); }
std::string UISearchBar::placeholder() const { return field_->placeholder(); }
void UISearchBar::setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }

void UISearchBar::setShowsCancelButton(bool on, bool /*animated*/) {
    showsCancel_ = on;
    cancelButton_->setHidden(!on);
    // The field's width depends on showsCancel_, so the frames have to be worked out again.
    setNeedsLayout();
}

bool UISearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }
bool UISearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }
bool UISearchBar::isFirstResponder() const { return field_->isFirstResponder(); }

void UISearchBar::layoutSubviews() {
    auto b = bounds();
    // For a 320 by 44 bar, the field is 304 wide without the button (312 − 8) and 252 with it (260
    // − 8), at y = (44 − 28) / 2 = 8. A bar 20 high gets a field 20 high at y 0.
    CGFloat right = showsCancel_ ? b.size.width - kCancelWidth : b.size.width - kInset;
    const CGFloat height = std::min(kFieldHeight, b.size.height);
    field_->setFrame(CGRect{kInset, (b.size.height - height) / 2, std::max<CGFloat>(0, right - kInset), height});
    cancelButton_->setFrame(CGRect{b.size.width - kCancelWidth, 0, kCancelWidth, b.size.height});
}

// Without a delegate the answer is yes, as in the other two should-methods.
bool UISearchBar::textFieldShouldBeginEditing(UITextField&) {
    auto d = delegate();
    return !d || d->searchBarShouldBeginEditing(*this);
}
void UISearchBar::textFieldDidBeginEditing(UITextField&) {
    if (auto d = delegate()) d->searchBarTextDidBeginEditing(*this);
}
bool UISearchBar::textFieldShouldEndEditing(UITextField&) {
    auto d = delegate();
    return !d || d->searchBarShouldEndEditing(*this);
}
void UISearchBar::textFieldDidEndEditing(UITextField&) {
    if (auto d = delegate()) d->searchBarTextDidEndEditing(*this);
}
bool UISearchBar::textFieldShouldChangeCharactersInRange(UITextField&, NSRange range, const std::string& text) {
    auto d = delegate();
    return !d || d->searchBarShouldChangeTextInRange(*this, range, text);
}
bool UISearchBar::textFieldShouldReturn(UITextField&) {
    // The return key only reports the search; the field keeps first responder unless the delegate
    // resigns it.
    if (auto d = delegate()) d->searchBarSearchButtonClicked(*this);
    return true;
}
