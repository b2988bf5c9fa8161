#pragma once
// The amount dialog of a stake: the chosen option with its odds, the balance
// of the chosen currency, a digits-only amount field and a live estimate of
// the return. It judges nothing: a confirmation hands the amount to the
// delegate, which closes the dialog once it accepts the amount. A card for an
// AlertContainerController, always 290 × 200.
#include <cstdint>
#include <string>

#include "esports/bet/OVEsportGuessAlertCard.h"
#include "uikit/UITextFieldDelegate.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportGuessInputAlertViewDelegate;
class OVEsportUserModel;
class UIButton;
class UILabel;
class UITextField;

class OVEsportGuessInputAlertView : public OVEsportGuessAlertCard, public UITextFieldDelegate {
public:
    static constexpr CGFloat kWidth = 290;
    static constexpr CGFloat kHeight = 200;

    explicit OVEsportGuessInputAlertView(const CGRect& ignoredFrame = CGRect());

    Ref<OVEsportGuessInputAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVEsportGuessInputAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    const Ref<OVEsportBetOptionModel>& betOptionModel() const { return betOptionModel_; }
    void setBetOptionModel(const Ref<OVEsportBetOptionModel>& option);
    const Ref<OVEsportUserModel>& userInfo() const { return userInfo_; }
    void setUserInfo(const Ref<OVEsportUserModel>& user) { userInfo_ = user; }
    // 0 support coupons, any other value soul coins; reads the balance of the
    // user set before.
    std::int64_t paymentStyle() const { return paymentStyle_; }
    void setPaymentStyle(std::int64_t style);

    // The amount the field holds: 0 when empty; a number beyond the signed
    // 64-bit range is refused by the field, so it never gets there.
    std::int64_t amount() const;
    // The return of `amount` at `odds`: the odds in whole hundredths (single
    // precision, halves away from zero), times the amount, rounded down.
    static double estimatedReturn(float odds, std::int64_t amount);
    // The field's text after a proposed change, if the change is allowed as
    // typed; `replaceWith` gets a text to set instead (a leading 0 dropped).
    enum class InputVerdict { Accept, Refuse, Replace };
    static InputVerdict judgeInput(const std::string& result, std::string* replaceWith);

    void cancelAction();
    void confirmAction();
    // Recomputes the estimate from the field.
    void valueChanged();

    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& textField) override;

    const Ref<UITextField>& amoutFiled() const { return amoutFiled_; }
    const Ref<UILabel>& labelAmountTitle() const { return labelAmountTitle_; }
    const Ref<UILabel>& labelAmount() const { return labelAmount_; }
    const Ref<UILabel>& labelIncomeTitle() const { return labelIncomeTitle_; }
    const Ref<UILabel>& labelIncome() const { return labelIncome_; }

protected:
    void didInit() override;
    void cancelTapped() override { cancelAction(); }
    void confirmTapped() override { confirmAction(); }

private:
    Weak<OVEsportGuessInputAlertViewDelegate> delegate_;
    Ref<OVEsportBetModel> betModel_;
    Ref<OVEsportBetOptionModel> betOptionModel_;
    Ref<OVEsportUserModel> userInfo_;
    std::int64_t paymentStyle_ = 0;
    Ref<UILabel> labelAmountTitle_, labelAmount_, labelIncomeTitle_, labelIncome_;
    Ref<UITextField> amoutFiled_;
};
