/*
 * Adds two columns to the plain ranking row and turns fraction texts into percentages. The columns
 * are chained from the right edge inwards, and the name gets the room left over. Percentages are
 * formatted by the header view's rateText, so rows and the player's own rate read alike.
 * setupLayout creates the two labels, so it has to run before setIncomeRate fills them.
 */
#include "esports/guessrecord/OVEsportGuessRateListCell.h"

#include <cmath>

#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/guessrecord/OVEsportGuessRateListHeaderView.h"
#include "foundation/WholeNumber.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGuessRateListCell);

OVEsportGuessRateListCell::OVEsportGuessRateListCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVEsportGuessListNewCell(style, std::move(reuseIdentifier)) {}

// The finite test follows the narrowing to float, so a double that becomes infinite there also
// ends as 0.
float OVEsportGuessRateListCell::fractionOf(const std::string& text) {
    const auto value = static_cast<float>(str::wholeNumber<double>(text).value_or(0));
    return std::isfinite(value) ? value : 0;
}

// "0.1234" becomes 0.1234 and reads "12.3%".
std::string OVEsportGuessRateListCell::percentText(const std::string& fraction) {
    return OVEsportGuessRateListHeaderView::rateText(fractionOf(fraction));
}

void OVEsportGuessRateListCell::setupLayout() {
    OVEsportGuessListNewCell::setupLayout();
    using namespace UILabel_ChainSetters;
    const auto& back = backView();
    // The ranking row's value column becomes the rate-of-return column.
    remakeConstraints(incomeRate(), [&](ConstraintMaker& make) {
        make.right().equalTo(back).offset(-10);
        make.centerY().equalTo(back);
        make.width().equalTo(60);
    });
    guessRate_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x000000"), NSTextAlignment::Center);
    guessRate_->setAdjustsFontSizeToFitWidth(true);
    count_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x000000"), NSTextAlignment::Center);
    count_->setAdjustsFontSizeToFitWidth(true);
    // Both labels join the row before they are constrained, since the constraints tie them to
    // views already in it.
    back->addSubview(guessRate_);
    back->addSubview(count_);
    makeConstraints(guessRate_, [&](ConstraintMaker& make) {
        make.right().equalTo(incomeRate()->layoutLeft()).offset(-5);
        make.centerY().equalTo(back);
        make.width().equalTo(60);
    });
    makeConstraints(count_, [&](ConstraintMaker& make) {
        make.right().equalTo(guessRate_->layoutLeft()).offset(-5);
        make.centerY().equalTo(back);
        make.width().equalTo(60);
    });
    // Measured from the right edge of `back`, the columns cover 10 to 70, 75 to 135 and 140 to
    // 200, so the name has to end at least 202 points from it.
    remakeConstraints(name(), [&](ConstraintMaker& make) {
        make.left().equalTo(iconView()->layoutRight()).offset(16);
        make.right().lessThanOrEqualTo(count_->layoutLeft()).offset(-2);
        make.centerY().equalTo(back);
    });
}

void OVEsportGuessRateListCell::setIncomeRate(const std::string& incomeRate, std::int64_t betTime,
                                              const std::string& guessRate, const std::string& name,
                                              const std::string& icon, const std::string& rank) {
    // The base takes name, rank, icon, an order unlike this method's; all are strings, so a swap
    // would still compile.
    setIncome(percentText(incomeRate), name, rank, icon);
    guessRate_->setText(percentText(guessRate));
    count_->setText(std::to_string(betTime));
}
