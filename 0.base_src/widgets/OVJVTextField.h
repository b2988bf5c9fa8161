#pragma once
// A form text field. The form fields of one container chain themselves in
// subview order and share a keyboard toolbar with previous, next and done;
// the edited field keeps itself above the keyboard by scrolling the nearest
// enclosing scroll view; date and time fields edit through a date picker;
// fields validate as required and as e-mail addresses.
#include <optional>
#include <string>
#include <vector>

#include "core/NSNotificationCenter.h"
#include "uikit/UITextField.h"

class NSDate;
class UIBarButtonItem;
class UIDatePicker;
class UIScrollView;
class UIToolbar;

class OVJVTextField : public UITextField {
public:
    static constexpr const char* kDefaultDateFormat = "MM/dd/YY";

    explicit OVJVTextField(const CGRect& frame = CGRect());
    ~OVJVTextField() override;

    bool required = false;
    float baseInterval = 0;
    bool barHidden = false;
    double offsetXpoint = 10;

    Ref<UIToolbar> toolbar() const { return toolbar_; }
    Ref<UIBarButtonItem> previousBarButton() const { return previousBarButton_; }
    Ref<UIBarButtonItem> nextBarButton() const { return nextBarButton_; }
    // The enclosing scroll view the field scrolls; an ancestor, so only pointed at.
    Ref<UIScrollView> scrollView() const { return scrollView_.lock(); }
    void setScrollView(Ref<UIScrollView> scrollView) { scrollView_ = std::move(scrollView); }
    const std::optional<std::string>& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::optional<std::string> format) { dateFormat_ = std::move(format); }
    bool isEmailField() const { return isEmailField_; }
    void setEmailField(bool on) { isEmailField_ = on; }
    bool isDateField() const { return isDateField_; }
    void setDateField(bool on) { isDateField_ = on; }
    bool isTimeField() const { return isTimeField_; }
    void setTimeField(bool on) { isTimeField_ = on; }
    bool isValid() const { return isValid_; }
    // The chain of form fields of the container, in subview order.
    std::vector<Ref<OVJVTextField>> textFields() const;

    void setDateFieldWithFormat(const std::string& format);
    bool validate();
    void previousButtonIsClicked();
    void nextButtonIsClicked();
    void doneButtonIsClicked();
    void manualDone();
    void becomeActive(const Ref<UITextField>& field);
    void setBarButtonNeedsDisplayAtTag(std::int64_t tag);
    void markTextFieldsWithTagInView(const Ref<UIView>& view);

    void setEnabled(bool enabled) override;
    // Empty hook after every validation and change of the enabled state.
    virtual void setNeedsAppearance(UIView& sender);

    void layoutSubviews() override;
    CGRect textRectForBounds(const CGRect& bounds) const override;
    CGRect editingRectForBounds(const CGRect& bounds) const override;

protected:
    void didInit() override;

private:
    void setup();
    void textFieldDidBeginEditing();
    void textFieldDidEndEditing();
    void selectInputView();
    void datePickerValueChanged(const UIDatePicker& picker);
    std::string formatDate(const NSDate& date) const;
    void keyboardDidShow(const NSNotification& notification);
    void keyboardWillHide(const NSNotification& notification);
    void removeKeyboardObservers();
    void scrollToField();
    Ref<OVJVTextField> neighbour(int step) const;

    Ref<UIToolbar> toolbar_;
    Ref<UIBarButtonItem> previousBarButton_;
    Ref<UIBarButtonItem> nextBarButton_;
    Weak<UIScrollView> scrollView_;
    std::optional<std::string> dateFormat_;
    bool isEmailField_ = false;
    bool isDateField_ = false;
    bool isTimeField_ = false;
    bool isValid_ = false;
    bool keyboardIsShown_ = false;
    CGSize keyboardSize_;
    bool isDoneCommand_ = false;
    std::vector<Weak<OVJVTextField>> textFields_;
    std::optional<NSNotificationCenter::ObserverId> keyboardDidShowObserver_;
    std::optional<NSNotificationCenter::ObserverId> keyboardWillHideObserver_;
    bool editing_ = false;
};
