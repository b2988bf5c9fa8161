/*
 * Shows one stake in the columns of the title row. setupLayout reuses that row's layout, blanks
 * its titles and puts a currency icon and an amount into the second column. setOrder then fills
 * the columns from the order, and uses the bet as well to work out the earnings and their colour.
 */
#include "esports/guessrecord/OVEsportMyGuessOrderCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/betinfo/OVEsportStakeText.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "forum/OVPostHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMyGuessOrderCell);

void OVEsportMyGuessOrderCell::setupLayout() {
    OVEsportMyGuessHeaderCell::setupLayout();
    // The inherited setup has written the column titles into these labels, so they are emptied
    // before values are set.
    for (const auto& label : {label1(), label2(), label3(), label4()}) label->setText("");
    // Option and odds share this flexible column, which can be narrow, so the text may wrap once.
    label1()->setNumberOfLines(2);
    label3()->setTextColor(UIColor_HexString::colorWithHexString("0xd82a0f"));
    label4()->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    moneyLabel_ = UILabel_ChainSetters::fontSize(New<UILabel>(), 13);
    moneyLabel_->setAdjustsFontSizeToFitWidth(true);
    backView()->addSubview(moneyLabel_);
    // The second label stays empty and only marks the column. The amount takes its right half: in
    // a column 100 wide it starts 2 past the centre and is 48 wide, shrinking its font if needed.
    makeConstraints(moneyLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(label2()->layoutCenterX()).offset(2);
        make.right().equalTo(label2());
        make.centerY().equalTo(label2());
    });
    tipImg_ = New<UIImageView>();
    backView()->addSubview(tipImg_);
    makeConstraints(tipImg_, [&](ConstraintMaker& make) {
        // This offset cancels the amount's 2, so the icon ends exactly at the column's centre and
        // grows to the left.
        make.right().equalTo(moneyLabel_->layoutLeft()).offset(-2);
        make.centerY().equalTo(label2());
        make.size().equalTo(CGSize{30, 16});
    });
}

// Keeps the order and bet, then fills the columns. Without an order it stops there, as everything
// below reads from it.
void OVEsportMyGuessOrderCell::setOrder(const Ref<OVEsportOrderModel>& order, const Ref<OVEsportBetModel>& bet) {
    order_ = order;
    bet_ = bet;
    if (!order) return;
    const auto currency = OVEsportStakeText::currencyOf(order->cost);
    tipImg_->setImage(UIImage_Orvyn::ovImageNamed(currency.image));
    // The icon's size depends on the currency, so the size given in setupLayout is just a starting
    // value; its position constraints stay.
    updateConstraints(tipImg_, [&](ConstraintMaker& make) { make.size().equalTo(currency.iconSize); });
    moneyLabel_->setTextColor(UIColor_HexString::colorWithHexString(currency.amountColor));
    moneyLabel_->setText(OVEsportStakeText::amountText(order->money));
    // A stake without a time clears the column a reused row may still show.
    label4()->setText(order->orderTimeStamp > 0
                          ? OVPostHelper::postTimeStringWithTime(static_cast<double>(order->orderTimeStamp))
                          : std::string());
    label3()->setText(std::to_string(OVEsportStakeText::shownEarnings(*order, bet)));
    label1()->setAttributedText(OVEsportStakeText::optionWithOdds(order->option, order->odds));
    // An order without an option counts as not correct.
    const bool correct = order->option && order->option->isCorrect;
    if (auto color = OVEsportStakeText::earningsColor(bet, correct)) {
        label3()->setTextColor(UIColor_HexString::colorWithHexString(*color));
    }
}
