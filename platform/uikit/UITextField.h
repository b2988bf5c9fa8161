#pragma once
// A one-line text input. A tap makes it the first responder (when enabled
// and the delegate agrees); it then takes key input from the driver and
// raises the keyboard (see UIKeyboard).
//
// Editing order (the platform's): becoming first responder asks
// textFieldShouldBeginEditing, then textFieldDidBeginEditing, the
// EditingDidBegin event and UITextFieldTextDidBeginEditingNotification, then
// the keyboard notifications. Every keystroke, paste, backspace and clear
// asks textFieldShouldChangeCharactersInRange (UTF-16 range of the current
// text) — a "no" leaves the text alone — then updates the text, sends
// EditingChanged and posts UITextFieldTextDidChangeNotification. Return asks
// textFieldShouldReturn and sends EditingDidEndOnExit; it inserts nothing.
// Resigning asks textFieldShouldEndEditing, then textFieldDidEndEditing,
// EditingDidEnd and UITextFieldTextDidEndEditingNotification. Setting the
// text in code sends nothing.
//
// What the field shows lives in two labels (the text, bullets under secure
// entry; the placeholder while the text is empty), so the driver's text tree
// shows it as a person sees it.
#include <string>

#include "foundation/NSRange.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIControl.h"
#include "uikit/UIKeyInput.h"
#include "uikit/UITextFieldDelegate.h"
#include "uikit/UITextInputMode.h"
#include "uikit/UITextInputTraits.h"

class UILabel;
class UIButton;
class UIFont;
class NSAttributedString;

inline constexpr const char* UITextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* UITextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";
inline constexpr const char* UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };
enum class UITextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class UITextField : public UIControl, public UIKeyInput, public UITextMarkedInput {
public:
    // Text inset from the border for the bordered styles.
    static constexpr CGFloat kBorderInset = 7;
    static constexpr CGFloat kClearButtonSize = 19;

    explicit UITextField(const CGRect& frame = CGRect());
    ~UITextField() override;

    // --- Content ------------------------------------------------------------
    const std::string& text() const { return text_; }
    // Sends no event; the cursor moves to the end.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    Ref<NSAttributedString> attributedPlaceholder() const;
    // Sets placeholder() to its string.
    void setAttributedPlaceholder(const Ref<NSAttributedString>& placeholder);
    // The cursor (length 0) or selection, in UTF-16 units.
    NSRange selectedRange() const { return selection_; }
    void setSelectedRange(NSRange range);

    // --- Appearance ---------------------------------------------------------
    Ref<UIFont> font() const;
    void setFont(const Ref<UIFont>& font);
    Ref<UIColor> textColor() const;
    void setTextColor(const Ref<UIColor>& color);
    NSTextAlignment textAlignment() const;
    void setTextAlignment(NSTextAlignment alignment);
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle style);
    // The labels showing the text and the placeholder (read-only use).
    const Ref<UILabel>& textLabel() const { return textLabel_; }
    const Ref<UILabel>& placeholderLabel() const { return placeholderLabel_; }

    // --- Traits -------------------------------------------------------------
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool on);
    UIKeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(UIKeyboardType type) { traits_.keyboardType = type; }
    UIReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { traits_.returnKeyType = type; }
    UITextInputTraits& textInputTraits() { return traits_; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }

    // --- Overlay views ------------------------------------------------------
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode);
    // Shown by the mode and a non-empty text; a tap on it clears (see clear()).
    const Ref<UIButton>& clearButton() const { return clearButton_; }
    Ref<UIView> leftView() const { return leftView_; }
    void setLeftView(const Ref<UIView>& view);
    UITextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(UITextFieldViewMode mode);
    Ref<UIView> rightView() const { return rightView_; }
    void setRightView(const Ref<UIView>& view);
    UITextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(UITextFieldViewMode mode);
    // Replace the keyboard / sit above it while editing (on screen in the
    // field's window); their heights count in the keyboard frame.
    Ref<UIView> inputView() const { return inputView_; }
    void setInputView(const Ref<UIView>& view) { inputView_ = view; }
    Ref<UIView> inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(const Ref<UIView>& view) { inputAccessoryView_ = view; }

    // --- Geometry hooks (override to move the parts) ------------------------
    virtual CGRect borderRectForBounds(const CGRect& bounds) const { return bounds; }
    // The bounds less the border inset and the left/right/clear views shown.
    virtual CGRect textRectForBounds(const CGRect& bounds) const;
    virtual CGRect editingRectForBounds(const CGRect& bounds) const { return textRectForBounds(bounds); }
    virtual CGRect placeholderRectForBounds(const CGRect& bounds) const { return textRectForBounds(bounds); }
    virtual CGRect clearButtonRectForBounds(const CGRect& bounds) const;
    virtual CGRect leftViewRectForBounds(const CGRect& bounds) const;
    virtual CGRect rightViewRectForBounds(const CGRect& bounds) const;

    // --- Editing ------------------------------------------------------------
    Ref<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isEditing() const { return editing_; }

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // UIKeyInput: typing replaces the selection; "\n" is the return key.
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    // Replaces a UTF-16 range as the user would (delegate, events,
    // notification). False when vetoed or not editing.
    bool replaceRange(NSRange range, const std::string& replacement);
    // The return key. True when the delegate's textFieldShouldReturn agreed.
    bool pressReturn();
    // The clear button: begins editing when needed, asks textFieldShouldClear,
    // then empties the text (EditingChanged and the change notification).
    bool clear();

    // UITextMarkedInput: the composition asks the delegate like a keystroke;
    // typing, setText and resigning end it.
    std::optional<NSRange> markedTextRange() const override { return marked_; }
    void setMarkedText(const std::string& marked) override;
    void unmarkText() override;

    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

protected:
    void didInit() override;

private:
    bool showsFor(UITextFieldViewMode mode) const;
    bool clearButtonShown() const;
    void refreshLabels();
    void textDidChange();

    std::string text_;
    std::string placeholder_;
    NSRange selection_;
    std::optional<NSRange> marked_;
    UITextInputTraits traits_;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
    UITextFieldViewMode leftViewMode_ = UITextFieldViewMode::Never;
    UITextFieldViewMode rightViewMode_ = UITextFieldViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    bool editing_ = false;
    Ref<UILabel> textLabel_;
    Ref<UILabel> placeholderLabel_;
    Ref<UIButton> clearButton_;
    Ref<UIView> leftView_;
    Ref<UIView> rightView_;
    Ref<UIView> inputView_;
    Ref<UIView> inputAccessoryView_;
    Weak<UITextFieldDelegate> delegate_;
};
