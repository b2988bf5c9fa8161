/*
 * Runs a confirm dialog that ends in one of four ways: confirm, cancel, the countdown reaching
 * zero, or removal from the window. Each way sets acted_ and stops the timer, and acted_ then
 * turns later taps and ticks into no-ops. didInit builds the views and starts the countdown at
 * once, before the dialog is on screen. The owner sets the option before the amount, because the
 * estimate is worked out from the odds held at that moment.
 */
#include "esports/bet/OVEsportGuessConfirmAlertView.h"

#include <cmath>
#include <string>

#include "core/NSTimer.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/bet/OVEsportGuessConfirmAlertViewDelegate.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "foundation/StringFormat.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

OVEsportGuessConfirmAlertView::OVEsportGuessConfirmAlertView(const CGRect&)
    : OVEsportGuessAlertCard(CGSize{kWidth, kHeight}) {}

OVEsportGuessConfirmAlertView::~OVEsportGuessConfirmAlertView() {
    if (timer_) timer_->invalidate();
}

void OVEsportGuessConfirmAlertView::didInit() {
    OVEsportGuessAlertCard::didInit();
    buildCard(10, 30, true);
    auto content = contentView();
    labelAmountTitle_ = makeLabel("您支持的魂币数额: ", 13, "0x666666");
    labelAmount_ = makeLabel("", 13, "0x36a6fa");
    labelIncomeTitle_ = makeLabel("预估收益: ", 13, "0x666666");
    labelIncome_ = makeLabel("0", 13, "0xff7404");
    // This line starts 5 under the option line, at 10 + 30 + 5 = 45, and ends at 75. The estimate
    // is placed from the bottom instead: 160 less 40 for the buttons, 0.5 for the hairline and a
    // gap of 10 puts it between 79.5 and 109.5.
    placeValueLine(labelAmountTitle_, labelAmount_, labelChoose(), 5, 30);
    // The estimate sits 10 above the hairline over the buttons.
    content->addSubview(labelIncomeTitle_);
    content->addSubview(labelIncome_);
    auto incomeTitle = labelIncomeTitle_;
    auto hairline = line();
    makeConstraints(incomeTitle, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(20);
        make.height().equalTo(30);
        make.bottom().equalTo(hairline->layoutTop()).offset(-10);
    });
    makeConstraints(labelIncome_, [&](ConstraintMaker& make) {
        make.left().equalTo(incomeTitle->layoutRight());
        make.centerY().equalTo(incomeTitle->layoutCenterY());
        make.right().lessThanOrEqualTo(content->layoutRight()).offset(-20);
    });
    countDownNumber_ = kCountDownSeconds;
    // Its title changes every second: scripts find it by this identifier.
    confirmBtn()->setAccessibilityIdentifier("confirmStake");
    confirmBtn()->setTitle(::format("确认(%lld秒)", static_cast<long long>(countDownNumber_)), UIControlStateNormal);
    // The timer holds the dialog weakly: a dialog that went away stops counting.
    const Weak<OVEsportGuessConfirmAlertView> weak = weakSelf<OVEsportGuessConfirmAlertView>();
    timer_ = NSTimer::scheduledTimer(1.0, true, [weak](NSTimer& timer) {
        if (auto view = weak.lock()) {
            view->countDowning();
        } else {
            timer.invalidate();
        }
    });
}

// Only the option line is refreshed. The estimate keeps its old value until setAmountCount runs
// again.
void OVEsportGuessConfirmAlertView::setBetOptionModel(const Ref<OVEsportBetOptionModel>& option) {
    betOptionModel_ = option;
    showOption(option.get());
}

void OVEsportGuessConfirmAlertView::setPaymentStyle(std::int64_t style) {
    paymentStyle_ = style;
    labelAmountTitle_->setText(style != 0 ? "您支持的魂币数额: " : "您支持的支持券数额: ");
}

// Rounding to whole hundredths first removes the float error of odds such as 1.85. With an amount
// of 15 that gives 15 × 185 / 100 = 27.75, shown as 27.
double OVEsportGuessConfirmAlertView::estimatedReturn(float odds, std::int64_t amount) {
    const float hundredths = std::round(odds * 100.0f);
    const double product = static_cast<double>(amount) * static_cast<double>(hundredths) / 100.0;
    return std::floor(static_cast<double>(static_cast<float>(product)));
}

void OVEsportGuessConfirmAlertView::setAmountCount(std::int64_t amount) {
    amountCount_ = amount;
    labelAmount_->setText(std::to_string(amount));
    const float estimate = static_cast<float>(estimatedReturn(betOptionModel_ ? betOptionModel_->odds : 0, amount));
    labelIncome_->setText(::format("%0.7g", static_cast<double>(estimate)));
}

// The title starts at 10, the first tick shows 9 and the ninth shows 1. The tenth brings the
// number to 0 and closes the dialog.
void OVEsportGuessConfirmAlertView::countDowning() {
    if (acted_) return;
    --countDownNumber_;
    if (countDownNumber_ <= 0) {
        // Ten seconds are up: the dialog closes without an order.
        acted_ = true;
        stopTimer();
        hide();
        return;
    }
    confirmBtn()->setTitle(::format("确认(%lld秒)", static_cast<long long>(countDownNumber_)), UIControlStateNormal);
}

void OVEsportGuessConfirmAlertView::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void OVEsportGuessConfirmAlertView::cancelAction() {
    if (acted_) return;
    acted_ = true;
    stopTimer();
    hide();
}

void OVEsportGuessConfirmAlertView::confirmAction() {
    // One confirmation per dialog: a second tap while it leaves places nothing.
    if (acted_) return;
    acted_ = true;
    stopTimer();
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // The strong reference keeps the dialog alive through both calls, even if the delegate drops
    // its own reference during the first.
    auto self = selfRef<OVEsportGuessConfirmAlertView>();
    delegate->guessConfirmAlertViewDidTapConfirm(*self, amountCount_);
    delegate->guessConfirmAlertViewDidTapConfirm(*self, amountCount_, betModel_, betOptionModel_);
}

void OVEsportGuessConfirmAlertView::didMoveToWindow() {
    OVEsportGuessAlertCard::didMoveToWindow();
    if (window()) {
        // Only a dialog that has been on screen can be closed, so a call without a window before
        // the first showing must not end the countdown.
        wasInWindow_ = true;
    } else if (wasInWindow_) {
        // Closed some other way (a tap outside): the countdown ends with it.
        acted_ = true;
        stopTimer();
    }
}
