#pragma once
// A small alert content with a prompt, a one-line field and "取消"/"确认":
// it hands the typed text to its owner, who sends it and hides the alert.
// Always 290 x 130 points, whatever frame it is made with.
#include <functional>
#include <string>

#include "base/OVView.h"
#include "uikit/UITextFieldDelegate.h"

class UIButton;
class UILabel;
class UITextField;

class OVApplyForJoinAlertView : public OVView, public UITextFieldDelegate {
public:
    static constexpr CGFloat kAlertWidth = 290;
    static constexpr CGFloat kAlertHeight = 130;
    using ConfirmBlock = std::function<void(const std::string& text, OVApplyForJoinAlertView& alert)>;

    explicit OVApplyForJoinAlertView(const CGRect& frame = CGRectZero);

    const ConfirmBlock& tapForConfrim() const { return tapForConfrim_; }
    void setTapForConfrim(ConfirmBlock block) { tapForConfrim_ = std::move(block); }

    const Ref<UIView>& contentView();
    const Ref<UILabel>& tipLabel();
    const Ref<UITextField>& msgTextField();
    const Ref<UIButton>& cancelBtn();
    const Ref<UIButton>& confirmBtn();
    const Ref<UIView>& lineView();

    void confirmAction();
    void cancelAction();
    // Dismisses the alert like "取消".
    void hide();

    bool textFieldShouldReturn(UITextField& textField) override;

protected:
    void didInit() override;

private:
    ConfirmBlock tapForConfrim_;
    Ref<UIView> contentView_;
    Ref<UILabel> tipLabel_;
    Ref<UITextField> msgTextField_;
    Ref<UIButton> cancelBtn_;
    Ref<UIButton> confirmBtn_;
    Ref<UIView> lineView_;
};
