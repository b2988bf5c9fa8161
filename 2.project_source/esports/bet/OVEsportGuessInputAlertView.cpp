/*
 * Runs the card in which a user types a whole-number stake and sees at once what it would pay.
 * Each edit passes through judgeInput before the field takes it; the editing events then lead to
 * valueChanged, which combines the typed amount with the option's odds and writes the estimate.
 * The option and the payment style can be set separately: the first refreshes the estimate, the
 * second the captions and the balance. Confirming hands the amount to the delegate, while
 * cancelling just hides the card.
 */
#include "esports/bet/OVEsportGuessInputAlertView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "6_util/UIColor+HexString.h"
#include "esports/bet/OVEsportGuessInputAlertViewDelegate.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/StringUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

namespace {
// Compares bytes, so any byte of a multi-byte UTF-8 character, such as a full-width digit, fails.
// Nothing left to check from that index counts as true.
bool guessInputAllDigits(const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Digits only; false when the number does not fit a signed 64-bit amount.
bool guessInputFitsAmount(const std::string& digits) {
    std::int64_t value = 0;
    for (char c : digits) {
        const int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined. With 922337203685477580
        // read so far, a final 7 still fits, but for 8 the limit drops to ...579 and the number is
        // refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}
}  // namespace

OVEsportGuessInputAlertView::OVEsportGuessInputAlertView(const CGRect&)
    : OVEsportGuessAlertCard(CGSize{kWidth, kHeight}) {}

void OVEsportGuessInputAlertView::didInit() {
    OVEsportGuessAlertCard::didInit();
    buildCard(0, 44, true);
    auto content = contentView();
    amoutFiled_ = New<UITextField>();
    amoutFiled_->setFont(UIFont::systemFontOfSize(14));
    amoutFiled_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    amoutFiled_->setKeyboardType(UIKeyboardType::NumberPad);
    amoutFiled_->setPlaceholder("请输入支持数额");
    amoutFiled_->setDelegate(weakSelf<OVEsportGuessInputAlertView>());
    const Weak<OVEsportGuessInputAlertView> weak = weakSelf<OVEsportGuessInputAlertView>();
    // The view owns the field and the field keeps this handler, so a strong capture would form a
    // cycle and neither would be freed.
    amoutFiled_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->valueChanged();
    }, UIControlEventEditingDidBegin | UIControlEventEditingChanged | UIControlEventEditingDidEnd |
        UIControlEventEditingDidEndOnExit);
    labelAmountTitle_ = makeLabel("可用魂币: ", 13, "0x666666");
    labelAmount_ = makeLabel("", 13, "0x36a6fa");
    labelIncomeTitle_ = makeLabel("预估魂币收益: ", 13, "0x666666");
    labelIncome_ = makeLabel("0", 13, "0xff7404");
    labelIncome_->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(amoutFiled_);
    auto choose = labelChoose();
    auto field = amoutFiled_;
    makeConstraints(field, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(20);
        make.right().equalTo(content->layoutRight()).offset(-20);
        make.height().equalTo(35);
        make.top().equalTo(choose->layoutBottom());
    });
    placeValueLine(labelAmountTitle_, labelAmount_, field, 0, 40, true);
    placeValueLine(labelIncomeTitle_, labelIncome_, labelAmountTitle_, 0, 40);
    // Focus comes last: beginning to edit triggers valueChanged, which needs labelIncome_ to
    // exist.
    amoutFiled_->becomeFirstResponder();
}

void OVEsportGuessInputAlertView::setBetOptionModel(const Ref<OVEsportBetOptionModel>& option) {
    betOptionModel_ = option;
    showOption(option.get());
    // The odds may have changed under an amount already typed, so the estimate is worked out
    // again.
    valueChanged();
}

void OVEsportGuessInputAlertView::setPaymentStyle(std::int64_t style) {
    paymentStyle_ = style;
    const bool soulGold = style != 0;
    labelAmountTitle_->setText(soulGold ? "可用魂币:" : "可用支持券:");
    // The estimate is paid in the currency staked.
    labelIncomeTitle_->setText(soulGold ? "预估魂币收益: " : "预估支持券收益: ");
    // Style 0 stakes from account, any other from soulGold. The balance is read at this moment and
    // shows 0 without user info.
    const std::int64_t balance = userInfo_ ? (soulGold ? userInfo_->soulGold : userInfo_->account) : 0;
    labelAmount_->setText(std::to_string(balance));
}

// Empty text gives 0, reading stops at the first non-digit, and a number too large is held at the
// 64-bit maximum instead of wrapping.
std::int64_t OVEsportGuessInputAlertView::amount() const {
    const std::string& text = amoutFiled_->text();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            return std::numeric_limits<std::int64_t>::max();
        }
        value = value * 10 + digit;
    }
    return value;
}

// Rounds the odds to hundredths, then drops the fraction of the payout. Narrowing the product to
// float before floor absorbs binary error: odds 1.15 on 100 give 114.99999999999999 as a double,
// which becomes 115 as a float, where floor alone would yield 114.
double OVEsportGuessInputAlertView::estimatedReturn(float odds, std::int64_t amount) {
    const float hundredths = std::round(odds * 100.0f);
    const double product = (static_cast<double>(hundredths) / 100.0) * static_cast<double>(amount);
    return std::floor(static_cast<double>(static_cast<float>(product)));
}

// Judges the whole text as it would stand after the edit. A lone "0" is accepted, but a zero
// followed by digits loses that one zero: "05" is replaced by "5", and "00" by "0".
OVEsportGuessInputAlertView::InputVerdict OVEsportGuessInputAlertView::judgeInput(const std::string& result,
                                                                                  std::string* replaceWith) {
    if (result.empty()) return InputVerdict::Accept;
    if (result.size() == 1) return guessInputAllDigits(result, 0) ? InputVerdict::Accept : InputVerdict::Refuse;
    if (result[0] == '0') {
        if (!guessInputAllDigits(result, 1)) return InputVerdict::Refuse;
        std::string rest = result.substr(1);
        if (!guessInputFitsAmount(rest)) return InputVerdict::Refuse;
        if (replaceWith) *replaceWith = std::move(rest);
        return InputVerdict::Replace;
    }
    if (!guessInputAllDigits(result, 0) || !guessInputFitsAmount(result)) return InputVerdict::Refuse;
    return InputVerdict::Accept;
}

bool OVEsportGuessInputAlertView::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                                         const std::string& replacement) {
    const std::string& current = textField.text();
    // The range counts UTF-16 units while the string is UTF-8, so lengths and cuts go through the
    // utf16 helpers. Location and length are clamped to the text, which keeps the subtraction
    // below from wrapping.
    const std::size_t length = str::utf16Length(current);
    const std::size_t location = std::min<std::size_t>(range.location, length);
    const std::size_t cut = std::min<std::size_t>(range.length, length - location);
    const std::string result = str::utf16Substring(current, 0, location) + replacement +
                               str::utf16Substring(current, location + cut, length - location - cut);
    std::string replaced;
    switch (judgeInput(result, &replaced)) {
        case InputVerdict::Accept:
            return true;
        case InputVerdict::Replace:
            // The corrected text is set here and false returned, so the field does not apply the
            // original edit on top. Setting text in code sends no editing event, hence the direct
            // call to valueChanged.
            textField.setText(replaced);
            valueChanged();
            return false;
        case InputVerdict::Refuse:
            return false;
    }
    return false;
}

bool OVEsportGuessInputAlertView::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void OVEsportGuessInputAlertView::valueChanged() {
    // Without an option the odds count as 0, so the estimate reads 0.
    const float odds = betOptionModel_ ? betOptionModel_->odds : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.0lf", estimatedReturn(odds, amount()));
    labelIncome_->setText(text);
}

void OVEsportGuessInputAlertView::cancelAction() { hide(); }

void OVEsportGuessInputAlertView::confirmAction() {
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // Holds the view alive through both callbacks, even if the first one drops the card. The
    // amount is also read once beforehand, so both forms of the callback report the same number.
    // Without a delegate the tap does nothing, and the card is not hidden here.
    auto self = selfRef<OVEsportGuessInputAlertView>();
    const std::int64_t typed = amount();
    delegate->guessInputAlertViewDidTapConfirm(*self, typed);
    delegate->guessInputAlertViewDidTapConfirm(*self, typed, betModel_, betOptionModel_);
}
