/*
 * Implements a text entry control that keeps the plain text, a selection and an optional
 * composition range as its own state, and derives from them what its labels, clear button and side
 * views show. Typed input, deletion and composition edit that state only while the field is
 * editing, ask the delegate first, then announce the change through one shared path. Focus changes
 * run in a fixed order: delegate consent, the base class's switch, the editing flag, then
 * delegate, control event, notification and keyboard. Ranges and caret positions count UTF-16
 * units.
 */
#include "uikit/UITextField.h"

#include "core/NSNotificationCenter.h"
#include "foundation/StringUtil.h"
#include "uikit/NSAttributedString.h"
#include "uikit/TextEditing.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UITouch.h"

namespace {
constexpr CGFloat kDefaultFontSize = 17;
constexpr CGFloat kDefaultHeight = 30;
}  // namespace

UITextField::UITextField(const CGRect& frame) : UIControl(frame) {}

// Runs for every field destroyed, focused or not, and hands the keyboard no reference to the dying
// object.
UITextField::~UITextField() { UIKeyboard::inputDidGoAway(); }

// Must run before other methods are used: setters and refreshLabels use the labels and the clear
// button without null checks.
void UITextField::didInit() {
    UIControl::didInit();
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    textLabel_ = New<UILabel>();
    textLabel_->setFont(UIFont::systemFontOfSize(kDefaultFontSize));
    textLabel_->setTextColor(UIColor::blackColor());
    placeholderLabel_ = New<UILabel>();
    placeholderLabel_->setFont(UIFont::systemFontOfSize(kDefaultFontSize));
    placeholderLabel_->setTextColor(UIColor::colorWithWhite(0.7, 1));
    clearButton_ = New<UIButton>();
    clearButton_->setAccessibilityLabel("clear text");
    // The target is passed weakly because the field owns the button; a strong reference back would
    // form a cycle.
    clearButton_->addTarget(
        weakSelf<NSObject>(), [this](UIControl&, UIEvent*) { clear(); }, UIControlEventTouchUpInside);
    addSubview(placeholderLabel_);
    addSubview(textLabel_);
    addSubview(clearButton_);
    refreshLabels();
}

// A change made by the program: the delegate is not asked and no change event or notification goes
// out. Any composition ends and the caret moves to the end.
void UITextField::setText(const std::string& text) {
    text_ = text;
    marked_.reset();
    selection_ = NSRange{str::utf16Length(text_), 0};
    refreshLabels();
}

void UITextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    placeholderLabel_->setText(placeholder);
    refreshLabels();
}

Ref<NSAttributedString> UITextField::attributedPlaceholder() const { return placeholderLabel_->attributedText(); }

// Null leaves the plain placeholder string empty.
void UITextField::setAttributedPlaceholder(const Ref<NSAttributedString>& placeholder) {
    placeholder_ = placeholder ? placeholder->string() : std::string();
    placeholderLabel_->setAttributedText(placeholder);
    refreshLabels();
}

void UITextField::setSelectedRange(NSRange range) {
    selection_ = text_editing::clampRange(text_, range);
}

Ref<UIFont> UITextField::font() const { return textLabel_->font(); }
void UITextField::setFont(const Ref<UIFont>& font) {
    textLabel_->setFont(font);
    placeholderLabel_->setFont(font);
    // The intrinsic height follows the text label's font, so a cached size would be stale.
    invalidateIntrinsicContentSize();
}
Ref<UIColor> UITextField::textColor() const { return textLabel_->textColor(); }
void UITextField::setTextColor(const Ref<UIColor>& color) { textLabel_->setTextColor(color); }
NSTextAlignment UITextField::textAlignment() const { return textLabel_->textAlignment(); }
void UITextField::setTextAlignment(NSTextAlignment alignment) {
    textLabel_->setTextAlignment(alignment);
    placeholderLabel_->setTextAlignment(alignment);
}
void UITextField::setBorderStyle(UITextBorderStyle style) {
    borderStyle_ = style;
    setNeedsLayout();
}

void UITextField::setSecureTextEntry(bool on) {
    traits_.secureTextEntry = on;
    refreshLabels();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode) {
    clearButtonMode_ = mode;
    refreshLabels();
}

// Null only removes the old view. The old view leaves before the new one is added, so setting the
// same view again keeps it attached.
void UITextField::setLeftView(const Ref<UIView>& view) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = view;
    if (view) addSubview(view);
    refreshLabels();
}
void UITextField::setLeftViewMode(UITextFieldViewMode mode) {
    leftViewMode_ = mode;
    refreshLabels();
}
void UITextField::setRightView(const Ref<UIView>& view) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = view;
    if (view) addSubview(view);
    refreshLabels();
}
void UITextField::setRightViewMode(UITextFieldViewMode mode) {
    rightViewMode_ = mode;
    refreshLabels();
}

// The answer depends on editing_, so whoever changes that flag must call refreshLabels afterwards.
bool UITextField::showsFor(UITextFieldViewMode mode) const {
    switch (mode) {
        case UITextFieldViewMode::Never: return false;
        case UITextFieldViewMode::WhileEditing: return editing_;
        case UITextFieldViewMode::UnlessEditing: return !editing_;
        case UITextFieldViewMode::Always: return true;
    }
    return false;
}

bool UITextField::clearButtonShown() const { return !text_.empty() && showsFor(clearButtonMode_); }

// Keeps the view's own size and centres it vertically: a view 20 high in bounds 30 high gets y =
// 5. Since the size is unchanged, repeated layouts give the same frame.
CGRect UITextField::leftViewRectForBounds(const CGRect& bounds) const {
    if (!leftView_) return CGRect();
    auto size = leftView_->frame().size;
    return CGRect{0, (bounds.size.height - size.height) / 2, size.width, size.height};
}

CGRect UITextField::rightViewRectForBounds(const CGRect& bounds) const {
    if (!rightView_) return CGRect();
    auto size = rightView_->frame().size;
    return CGRect{bounds.size.width - size.width, (bounds.size.height - size.height) / 2, size.width, size.height};
}

CGRect UITextField::clearButtonRectForBounds(const CGRect& bounds) const {
    CGFloat right = bounds.size.width - kBorderInset;
    // A shown right view pushes the button inwards: in a field 200 wide with a right view 30 wide,
    // the button's right edge is at 170.
    if (rightView_ && showsFor(rightViewMode_)) right = rightViewRectForBounds(bounds).origin.x;
    return CGRect{right - kClearButtonSize, (bounds.size.height - kClearButtonSize) / 2, kClearButtonSize,
                  kClearButtonSize};
}

CGRect UITextField::textRectForBounds(const CGRect& bounds) const {
    CGFloat inset = borderStyle_ == UITextBorderStyle::None ? 0 : kBorderInset;
    CGFloat left = inset;
    CGFloat right = bounds.size.width - inset;
    if (leftView_ && showsFor(leftViewMode_)) left = leftViewRectForBounds(bounds).size.width;
    if (rightView_ && showsFor(rightViewMode_)) right = rightViewRectForBounds(bounds).origin.x;
    // Replaces the right view's limit instead of adding to it, because the button's rectangle
    // already stands left of a shown right view.
    if (clearButtonShown()) right = clearButtonRectForBounds(bounds).origin.x;
    // In a field too narrow for its side views the width stops at zero instead of going negative.
    return CGRect{left, 0, std::max<CGFloat>(0, right - left), bounds.size.height};
}

void UITextField::layoutSubviews() {
    auto b = bounds();
    textLabel_->setFrame(editing_ ? editingRectForBounds(b) : textRectForBounds(b));
    placeholderLabel_->setFrame(placeholderRectForBounds(b));
    clearButton_->setFrame(clearButtonRectForBounds(b));
    if (leftView_) leftView_->setFrame(leftViewRectForBounds(b));
    if (rightView_) rightView_->setFrame(rightViewRectForBounds(b));
}

// Every change to the text, the editing flag or a view mode ends here. Only the label receives
// bullets for secure entry; text_ keeps the real characters.
void UITextField::refreshLabels() {
    textLabel_->setText(traits_.secureTextEntry ? text_editing::bullets(text_) : text_);
    placeholderLabel_->setHidden(!text_.empty());
    clearButton_->setHidden(!clearButtonShown());
    if (leftView_) leftView_->setHidden(!showsFor(leftViewMode_));
    if (rightView_) rightView_->setHidden(!showsFor(rightViewMode_));
    setNeedsLayout();
}

CGSize UITextField::intrinsicContentSize() const {
    // At least 30 high: a label of 20 gives 30, one of 41 gives 41. The width is left to the
    // layout.
    CGFloat height = std::max(kDefaultHeight, textLabel_->intrinsicContentSize().height);
    return CGSize{UIViewNoIntrinsicMetric, height};
}

// --- Editing -----------------------------------------------------------------

bool UITextField::canBecomeFirstResponder() const { return isEnabled(); }

bool UITextField::becomeFirstResponder() {
    // Already focused: succeeds without announcing the start of editing again.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(*this)) return false;
    // Raised only around the base call, during which another input may give up focus, and lowered
    // before the result is checked so that a failure cannot leave it set.
    UIKeyboard::setHandingOver(true);
    bool became = UIControl::becomeFirstResponder();
    UIKeyboard::setHandingOver(false);
    if (!became) return false;
    editing_ = true;
    // Goes through setText, so this clearing sends no change event.
    if (clearsOnBeginEditing_) setText("");
    selection_ = NSRange{str::utf16Length(text_), 0};
    refreshLabels();
    if (d) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    NSNotificationCenter::defaultCenter().post(UITextFieldTextDidBeginEditingNotification, selfRef<NSObject>());
    UIKeyboard::inputDidBecomeFirstResponder(*this, inputView_.get(), inputAccessoryView_.get());
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) return UIControl::resignFirstResponder();
    auto d = delegate();
    // A forced end of editing skips the delegate's veto.
    if (d && !UIKeyboard::isForcingEndEditing() && !d->textFieldShouldEndEditing(*this)) return false;
    if (!UIControl::resignFirstResponder()) return false;
    editing_ = false;
    // Only the mark is dropped; the composed characters stay in the text.
    marked_.reset();
    refreshLabels();
    if (d) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    NSNotificationCenter::defaultCenter().post(UITextFieldTextDidEndEditingNotification, selfRef<NSObject>());
    UIKeyboard::inputDidResignFirstResponder(*this);
    return true;
}

bool UITextField::replaceRange(NSRange range, const std::string& replacement) {
    if (!editing_) return false;
    // The composition ends before the delegate is asked, so it stays ended even if the delegate
    // refuses.
    marked_.reset();
    range = text_editing::clampRange(text_, range);
    auto d = delegate();
    if (d && !d->textFieldShouldChangeCharactersInRange(*this, range, replacement)) return false;
    text_ = text_editing::replace(text_, range, replacement);
    // The caret lands after the inserted text: replacing {1, 2} with "xyz" puts it at 4.
    selection_ = NSRange{range.location + str::utf16Length(replacement), 0};
    textDidChange();
    return true;
}

// Each call replaces the previous composition, or the selection when there is none. With "ab" and
// the caret at 2, "ni" marks {2, 2}; then "nih" replaces that and marks {2, 3}, caret at 5. An
// empty string removes the composed text and leaves no mark. A refusal by the delegate keeps the
// earlier composition.
void UITextField::setMarkedText(const std::string& marked) {
    if (!editing_) return;
    const NSRange range = text_editing::clampRange(text_, marked_ ? *marked_ : selection_);
    auto d = delegate();
    if (d && !d->textFieldShouldChangeCharactersInRange(*this, range, marked)) return;
    text_ = text_editing::replace(text_, range, marked);
    const std::size_t length = str::utf16Length(marked);
    marked_.reset();
    if (length > 0) marked_ = NSRange{range.location, length};
    selection_ = NSRange{range.location + length, 0};
    textDidChange();
}

void UITextField::unmarkText() {
    if (!marked_) return;
    marked_.reset();
    textDidChange();
}

// Callers update the text and selection first, so listeners read the new state.
void UITextField::textDidChange() {
    refreshLabels();
    sendActionsForControlEvents(UIControlEventEditingChanged);
    NSNotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, selfRef<NSObject>());
}

void UITextField::insertText(const std::string& text) {
    // Only a lone line break counts as Return; longer text containing one is inserted as it is.
    if (text == "\n") {
        pressReturn();
        return;
    }
    replaceRange(selection_, text);
}

void UITextField::deleteBackward() {
    auto range = text_editing::backspaceRange(text_, selection_);
    // An empty range means there is nothing to delete, so the delegate is not asked.
    if (range.length > 0) replaceRange(range, "");
}

bool UITextField::pressReturn() {
    if (!editing_) return false;
    auto d = delegate();
    bool agreed = !d || d->textFieldShouldReturn(*this);
    // Sent even when the delegate answers no; that answer only affects the return value. Focus is
    // not given up here.
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
    return agreed;
}

bool UITextField::clear() {
    // Clearing an idle field focuses it first and fails if focus is refused. If focusing already
    // emptied the text, the call succeeds below without a change event.
    if (!editing_ && !becomeFirstResponder()) return false;
    auto d = delegate();
    if (d && !d->textFieldShouldClear(*this)) return false;
    if (text_.empty()) return true;
    text_.clear();
    selection_ = NSRange{0, 0};
    textDidChange();
    return true;
}

void UITextField::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    UIControl::endTrackingWithTouch(touch, event);
    // Focus comes when the finger lifts inside the field, not when it lands; a disabled field
    // still refuses in becomeFirstResponder.
    if (isTouchInside()) becomeFirstResponder();
}
