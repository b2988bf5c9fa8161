#pragma once
// A search field with an optional cancel button. Typing goes through the
// inner text field (searchField()); the bar turns the field's calls into
// its own delegate's: should/did begin and end, should change, did change
// (with the new text, also when the clear button empties it), the search
// key (return) and the cancel button. The return key inserts nothing.
#include <string>

#include "uikit/UISearchBarDelegate.h"
#include "uikit/UITextFieldDelegate.h"
#include "uikit/UIView.h"

class UITextField;
class UIButton;

class UISearchBar : public UIView, public UITextFieldDelegate {
public:
    static constexpr CGFloat kHeight = 44;
    static constexpr CGFloat kCancelWidth = 60;

    explicit UISearchBar(const CGRect& frame = CGRect());

    std::string text() const;
    void setText(const std::string& text);
    std::string placeholder() const;
    void setPlaceholder(const std::string& placeholder);
    const Ref<UITextField>& searchField() const { return field_; }
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool on, bool animated = false);
    const Ref<UIButton>& cancelButton() const { return cancelButton_; }

    Ref<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UISearchBarDelegate> d) { delegate_ = std::move(d); }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const;

    CGSize intrinsicContentSize() const override { return CGSize{UIViewNoIntrinsicMetric, kHeight}; }
    void layoutSubviews() override;

    // UITextFieldDelegate of the inner field.
    bool textFieldShouldBeginEditing(UITextField& textField) override;
    void textFieldDidBeginEditing(UITextField& textField) override;
    bool textFieldShouldEndEditing(UITextField& textField) override;
    void textFieldDidEndEditing(UITextField& textField) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& textField) override;

protected:
    void didInit() override;

private:
    Ref<UITextField> field_;
    Ref<UIButton> cancelButton_;
    bool showsCancel_ = false;
    Weak<UISearchBarDelegate> delegate_;
};
