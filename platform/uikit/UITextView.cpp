/*
 * Holds the text, selection and composition of an editable scrolling view and mirrors the text
 * into a label that gives the content its size. Typing and backspace go through replaceRange(),
 * while composing goes through setMarkedText(); both work only during editing and ask the delegate
 * before touching the text. Either way the state is updated first, then the label and content
 * size, and the delegate and notification observers hear of it last. Becoming and resigning first
 * responder switch editing on and off and tell the keyboard at the end.
 */
#include "uikit/UITextView.h"

#include "core/NSNotificationCenter.h"
#include "foundation/StringUtil.h"
#include "uikit/NSAttributedString.h"
#include "uikit/TextEditing.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"

UITextView::UITextView(const CGRect& frame) : UIScrollView(frame) {}

UITextView::~UITextView() { UIKeyboard::inputDidGoAway(); }

void UITextView::didInit() {
    UIScrollView::didInit();
    setBackgroundColor(UIColor::whiteColor());
    textLabel_ = New<UILabel>();
    textLabel_->setNumberOfLines(0);
    textLabel_->setFont(UIFont::systemFontOfSize(12));
    textLabel_->setTextColor(UIColor::blackColor());
    addSubview(textLabel_);
}

void UITextView::setText(const std::string& text) {
    text_ = text;
    marked_.reset();
    // Positions count UTF-16 units, not bytes, so the cursor goes to the UTF-16 length; a
    // character outside the basic plane counts as two.
    selection_ = NSRange{str::utf16Length(text_), 0};
    refresh();
}

Ref<NSAttributedString> UITextView::attributedText() const { return textLabel_->attributedText(); }

void UITextView::setAttributedText(const Ref<NSAttributedString>& text) {
    text_ = text ? text->string() : std::string();
    selection_ = NSRange{str::utf16Length(text_), 0};
    // Goes to the label directly, because refresh() would hand it the plain string instead of the
    // attributed one.
    textLabel_->setAttributedText(text);
    layoutText();
}

void UITextView::setSelectedRange(NSRange range) {
    selection_ = text_editing::clampRange(text_, range);
}

Ref<UIFont> UITextView::font() const { return textLabel_->font(); }
void UITextView::setFont(const Ref<UIFont>& font) {
    textLabel_->setFont(font);
    layoutText();
}
Ref<UIColor> UITextView::textColor() const { return textLabel_->textColor(); }
void UITextView::setTextColor(const Ref<UIColor>& color) { textLabel_->setTextColor(color); }
NSTextAlignment UITextView::textAlignment() const { return textLabel_->textAlignment(); }
void UITextView::setTextAlignment(NSTextAlignment alignment) { textLabel_->setTextAlignment(alignment); }
void UITextView::setTextContainerInset(const UIEdgeInsets& insets) {
    textContainerInset_ = insets;
    layoutText();
}

void UITextView::setEditable(bool on) {
    editable_ = on;
    if (!on && isFirstResponder()) resignFirstResponder();
}

void UITextView::setLineFragmentPadding(CGFloat padding) {
    // A negative padding counts as zero.
    lineFragmentPadding_ = std::max<CGFloat>(0, padding);
    layoutText();
}

void UITextView::refresh() {
    textLabel_->setText(text_);
    layoutText();
}

void UITextView::layoutText() {
    if (!textLabel_) return;  // the scroll view sizes itself before the text exists
    auto size = bounds().size;
    const CGFloat left = textContainerInset_.left + lineFragmentPadding_;
    // The padding is taken off at both ends. With a width of 320, no side insets and a padding of
    // 5, the label starts at 5 and is 310 wide; a view narrower than its margins gives 0, not a
    // negative width.
    CGFloat width = std::max<CGFloat>(0, size.width - left - textContainerInset_.right - lineFragmentPadding_);
    auto fitted = textLabel_->sizeThatFits(CGSize{width, 0});
    textLabel_->setFrame(CGRect{left, textContainerInset_.top, width, fitted.height});
    // An empty text still has the caret's line.
    const CGFloat lines = std::max<CGFloat>(fitted.height, textLabel_->font() ? textLabel_->font()->lineHeight() : 0);
    setContentSize(CGSize{size.width, lines + textContainerInset_.top + textContainerInset_.bottom});
}

void UITextView::boundsSizeDidChange(CGSize oldSize) {
    UIScrollView::boundsSizeDidChange(oldSize);
    layoutText();
}

void UITextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    layoutText();
}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto d = textViewDelegate();
    if (d && !d->textViewShouldBeginEditing(*this)) return false;
    // The flag covers just the base class call and is lowered before the result is checked, so a
    // refusal can't leave it raised.
    UIKeyboard::setHandingOver(true);
    bool became = UIScrollView::becomeFirstResponder();
    UIKeyboard::setHandingOver(false);
    if (!became) return false;
    editing_ = true;
    // Set before the delegate hears of the start, so a selection it chooses in
    // textViewDidBeginEditing is kept.
    selection_ = NSRange{str::utf16Length(text_), 0};
    if (d) d->textViewDidBeginEditing(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidBeginEditingNotification, selfRef<NSObject>());
    // Runs after the delegate and the observers, so input views they set while editing begins are
    // the ones passed on.
    UIKeyboard::inputDidBecomeFirstResponder(*this, inputView_.get(), inputAccessoryView_.get());
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!isFirstResponder()) return UIScrollView::resignFirstResponder();
    auto d = textViewDelegate();
    // A forced end skips the question, so the delegate can't hold it up.
    if (d && !UIKeyboard::isForcingEndEditing() && !d->textViewShouldEndEditing(*this)) return false;
    if (!UIScrollView::resignFirstResponder()) return false;
    editing_ = false;
    marked_.reset();
    if (d) d->textViewDidEndEditing(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidEndEditingNotification, selfRef<NSObject>());
    UIKeyboard::inputDidResignFirstResponder(*this);
    return true;
}

bool UITextView::replaceRange(NSRange range, const std::string& replacement) {
    if (!editing_) return false;
    // The composition ends before the delegate is asked; after a refusal its letters stay as
    // ordinary text.
    marked_.reset();
    // Clamped first, so the delegate is asked about the same range that is then replaced.
    range = text_editing::clampRange(text_, range);
    auto d = textViewDelegate();
    if (d && !d->textViewShouldChangeTextInRange(*this, range, replacement)) return false;
    text_ = text_editing::replace(text_, range, replacement);
    // The cursor lands just behind the new text: replacing 3 units at 2 with "ab" puts it at 4.
    selection_ = NSRange{range.location + str::utf16Length(replacement), 0};
    refresh();
    if (d) d->textViewDidChange(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, selfRef<NSObject>());
    return true;
}

void UITextView::reloadInputViews() {
    if (isFirstResponder()) UIKeyboard::inputDidBecomeFirstResponder(*this, inputView_.get(), inputAccessoryView_.get());
}

void UITextView::setMarkedText(const std::string& marked) {
    if (!editing_) return;
    // Each step replaces the whole composition so far. With "n" marked at 5, a call with "ni"
    // replaces {5, 1}, marks {5, 2} and puts the cursor at 7.
    const NSRange range = text_editing::clampRange(text_, marked_ ? *marked_ : selection_);
    auto d = textViewDelegate();
    if (d && !d->textViewShouldChangeTextInRange(*this, range, marked)) return;
    text_ = text_editing::replace(text_, range, marked);
    const std::size_t length = str::utf16Length(marked);
    marked_.reset();
    if (length > 0) marked_ = NSRange{range.location, length};
    selection_ = NSRange{range.location + length, 0};
    refresh();
    if (d) d->textViewDidChange(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, selfRef<NSObject>());
}

void UITextView::unmarkText() {
    // With nothing marked no change is reported, so a second call in a row is silent.
    if (!marked_) return;
    marked_.reset();
    auto d = textViewDelegate();
    if (d) d->textViewDidChange(*this);
    NSNotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, selfRef<NSObject>());
}

void UITextView::insertText(const std::string& text) { replaceRange(selection_, text); }

void UITextView::deleteBackward() {
    auto range = text_editing::backspaceRange(text_, selection_);
    // An empty range means there is nothing to delete, so the delegate isn't asked.
    if (range.length > 0) replaceRange(range, "");
}

void UITextView::touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    // A tap that starts editing, or lands while the view is already first responder, stops here;
    // one on a read-only view, or refused by the delegate, goes on to the scroll view.
    if (editable_ && becomeFirstResponder()) return;
    UIScrollView::touchesEnded(touches, event);
}
