#pragma once
// The confirm dialog of a stake whose odds moved: the option with its new
// odds, the amount and the return under them. The confirm button counts the
// seconds down from 10 to 1; the dialog closes itself, without an order, on
// the tick after "确认(1秒)". A card for an AlertContainerController, always
// 290 × 160; however it closes, its countdown stops.
#include <cstdint>

#include "esports/bet/OVEsportGuessAlertCard.h"

class NSTimer;
class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportGuessConfirmAlertViewDelegate;
class UIButton;
class UILabel;

class OVEsportGuessConfirmAlertView : public OVEsportGuessAlertCard {
public:
    static constexpr CGFloat kWidth = 290;
    static constexpr CGFloat kHeight = 160;
    static constexpr std::int64_t kCountDownSeconds = 10;

    explicit OVEsportGuessConfirmAlertView(const CGRect& ignoredFrame = CGRect());
    ~OVEsportGuessConfirmAlertView() override;

    Ref<OVEsportGuessConfirmAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVEsportGuessConfirmAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    const Ref<OVEsportBetOptionModel>& betOptionModel() const { return betOptionModel_; }
    void setBetOptionModel(const Ref<OVEsportBetOptionModel>& option);
    std::int64_t paymentStyle() const { return paymentStyle_; }
    void setPaymentStyle(std::int64_t style);
    std::int64_t amountCount() const { return amountCount_; }
    // Shows the amount and its return under the option set before.
    void setAmountCount(std::int64_t amount);
    std::int64_t countDownNumber() const { return countDownNumber_; }
    const Ref<NSTimer>& timer() const { return timer_; }

    // The return of `amount` at `odds` (amount × hundredths, then ÷ 100,
    // rounded down), as the dialog prints it.
    static double estimatedReturn(float odds, std::int64_t amount);

    void countDowning();
    void cancelAction();
    void confirmAction();
    // Stops the countdown (also when the container closed the dialog).
    void stopTimer();

    const Ref<UILabel>& labelAmountTitle() const { return labelAmountTitle_; }
    const Ref<UILabel>& labelAmount() const { return labelAmount_; }
    const Ref<UILabel>& labelIncomeTitle() const { return labelIncomeTitle_; }
    const Ref<UILabel>& labelIncome() const { return labelIncome_; }

protected:
    void didInit() override;
    void cancelTapped() override { cancelAction(); }
    void confirmTapped() override { confirmAction(); }
    void didMoveToWindow() override;

private:
    Weak<OVEsportGuessConfirmAlertViewDelegate> delegate_;
    Ref<OVEsportBetModel> betModel_;
    Ref<OVEsportBetOptionModel> betOptionModel_;
    std::int64_t paymentStyle_ = 0;
    std::int64_t amountCount_ = 0;
    std::int64_t countDownNumber_ = kCountDownSeconds;
    bool acted_ = false;
    bool wasInWindow_ = false;
    Ref<NSTimer> timer_;
    Ref<UILabel> labelAmountTitle_, labelAmount_, labelIncomeTitle_, labelIncome_;
};
