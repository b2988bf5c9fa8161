#pragma once
// The custom validity panel (290 × 142 whatever frame it is made with): a
// number field for 1 to 99 days, "返回" and the confirm button. Confirm hands
// the typed text to `tapForConfirm` and closes the alert that shows it.
#include <functional>
#include <string>

#include "base/OVView.h"
#include "uikit/UITextFieldDelegate.h"

class UIButton;
class UILabel;
class UITextField;
class UIViewController;

class OVValidityDateInputView : public OVView, public UITextFieldDelegate {
public:
    static constexpr CGFloat kPanelWidth = 290;
    static constexpr CGFloat kPanelHeight = 142;
    static constexpr std::int64_t kMostDays = 99;

    explicit OVValidityDateInputView(const CGRect& ignoredFrame = CGRect());

    // The number rule of the field (integer part of at most `integer` digits,
    // no point with `decimalPoint` false). May set the field itself, as when a
    // leading zero is dropped; the answer is whether the change goes through.
    static bool limitNumberShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                         const std::string& replacement, int integer,
                                                         bool greaterThanZero, bool decimalPoint, int decimalDigits);

    std::function<void(const std::string& days)> tapForConfirm;
    // The controller that shows the panel; hide() dismisses it.
    void setAlertController(Weak<UIViewController> controller) { alert_ = std::move(controller); }
    void hide();
    void cancelAction();
    void confirmAction();

    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UIView>& line() const { return line_; }
    const Ref<UIView>& verticalLine() const { return verticalLine_; }
    const Ref<UIButton>& cancelBtn() const { return cancelBtn_; }
    const Ref<UIButton>& confirmBtn() const { return confirmBtn_; }
    const Ref<UITextField>& timeField() const { return timeField_; }

    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& textField) override;

protected:
    void didInit() override;

private:
    Ref<UIView> contentView_;
    Ref<UILabel> tipLabel_;
    Ref<UIView> line_;
    Ref<UIView> verticalLine_;
    Ref<UIButton> cancelBtn_;
    Ref<UIButton> confirmBtn_;
    Ref<UITextField> timeField_;
    Weak<UIViewController> alert_;
};
