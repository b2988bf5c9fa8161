#pragma once
// A scrolling multi-line text input. A tap makes an editable text view the
// first responder (when the delegate agrees) and raises the keyboard.
//
// Editing order: textViewShouldBeginEditing, textViewDidBeginEditing,
// UITextViewTextDidBeginEditingNotification, the keyboard. A keystroke (the
// return key inserts "\n") asks textViewShouldChangeTextInRange; when
// agreed the text changes, then textViewDidChange and
// UITextViewTextDidChangeNotification. Resigning: textViewShouldEndEditing,
// textViewDidEndEditing, UITextViewTextDidEndEditingNotification. Setting
// the text in code tells no one but the content-size observers (the content
// size follows every change at once). The text shows in a wrapping label inside
// the content, so the driver's text tree shows it.
#include <string>

#include "foundation/NSRange.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIKeyInput.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextInputTraits.h"
#include "uikit/UITextInputMode.h"
#include "uikit/UITextViewDelegate.h"

class UILabel;
class UIFont;
class UIColor;
class NSAttributedString;

inline constexpr const char* UITextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* UITextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";
inline constexpr const char* UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";

class UITextView : public UIScrollView, public UIKeyInput, public UITextMarkedInput {
public:
    explicit UITextView(const CGRect& frame = CGRect());
    ~UITextView() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    Ref<NSAttributedString> attributedText() const;
    // Sets text() to its string.
    void setAttributedText(const Ref<NSAttributedString>& text);
    NSRange selectedRange() const { return selection_; }
    void setSelectedRange(NSRange range);

    Ref<UIFont> font() const;
    void setFont(const Ref<UIFont>& font);
    Ref<UIColor> textColor() const;
    void setTextColor(const Ref<UIColor>& color);
    NSTextAlignment textAlignment() const;
    void setTextAlignment(NSTextAlignment alignment);
    UIEdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const UIEdgeInsets& insets);
    // Space at both ends of every line inside the container's inset (5 points,
    // as the text container's line fragment padding).
    CGFloat lineFragmentPadding() const { return lineFragmentPadding_; }
    void setLineFragmentPadding(CGFloat padding);
    const Ref<UILabel>& textLabel() const { return textLabel_; }
    UITextInputTraits& textInputTraits() { return traits_; }

    bool isEditable() const { return editable_; }
    // Making a text view read-only ends its editing.
    void setEditable(bool on);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    // Shown in place of the keyboard while editing (its height sets the keyboard's).
    Ref<UIView> inputView() const { return inputView_; }
    void setInputView(const Ref<UIView>& view) { inputView_ = view; }
    // While editing, puts the current input and accessory views on screen.
    void reloadInputViews();
    Ref<UIView> inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(const Ref<UIView>& view) { inputAccessoryView_ = view; }

    Ref<UITextViewDelegate> textViewDelegate() const { return delegate_.lock(); }
    // Held weakly (the scroll view delegate is separate: delegate()).
    void setTextViewDelegate(Weak<UITextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isEditing() const { return editing_; }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    // Replaces a UTF-16 range as typing would; false when vetoed or not editing.
    bool replaceRange(NSRange range, const std::string& replacement);

    // UITextMarkedInput: the composition asks the delegate like a keystroke;
    // typing, setText and resigning end it.
    std::optional<NSRange> markedTextRange() const override { return marked_; }
    void setMarkedText(const std::string& marked) override;
    void unmarkText() override;

    void layoutSubviews() override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

protected:
    void didInit() override;

protected:
    void boundsSizeDidChange(CGSize oldSize) override;

private:
    void refresh();
    // Places the text and sets the content size at once, so content-size
    // observers see every change of text, font, inset or width.
    void layoutText();

    std::string text_;
    NSRange selection_;
    std::optional<NSRange> marked_;
    UITextInputTraits traits_;
    UIEdgeInsets textContainerInset_{8, 0, 8, 0};
    CGFloat lineFragmentPadding_ = 5;
    bool editable_ = true;
    bool selectable_ = true;
    bool editing_ = false;
    Ref<UILabel> textLabel_;
    Ref<UIView> inputView_;
    Ref<UIView> inputAccessoryView_;
    Weak<UITextViewDelegate> delegate_;
};
