/*
 * Shows one order of the user as a table row: the option with its odds on the left, the stake with
 * its currency icon in the middle and the earnings on the right. setupLayout creates the views and
 * setOrder only fills them, so the layout has to be in place first. Texts, colours and the icon
 * choice come from OVEsportStakeText.
 */
#include "esports/betinfo/OVEsportBetDetailMyGuessCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/betinfo/OVEsportStakeText.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportBetDetailMyGuessCell);

OVEsportBetDetailMyGuessCell::OVEsportBetDetailMyGuessCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportBetDetailMyGuessCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    // The columns are laid out from the right, and the option text takes what is left. In a
    // content view 320 wide, backView_ is 310: the earnings span 225 to 305, the middle 100 to 220
    // and the option text 10 to 95.
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    contentView()->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(contentView());
        make.left().equalTo(contentView()).offset(5);
        make.right().equalTo(contentView()).offset(-5);
    });
    label3_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x4ba255"), NSTextAlignment::Center);
    backView_->addSubview(label3_);
    makeConstraints(label3_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.right().equalTo(backView_).offset(-5);
        make.width().equalTo(80);
    });
    middleView_ = New<UIView>();
    backView_->addSubview(middleView_);
    makeConstraints(middleView_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.right().equalTo(label3_->layoutLeft()).offset(-5);
        make.width().equalTo(120);
    });
    moneyLabel_ = fontSize(New<UILabel>(), 13);
    // The amount has only 120 - 60 - 2 = 58 points of width, so a long number shrinks instead of
    // being cut off.
    moneyLabel_->setAdjustsFontSizeToFitWidth(true);
    middleView_->addSubview(moneyLabel_);
    makeConstraints(moneyLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(middleView_->layoutCenterX()).offset(2);
        make.right().equalTo(middleView_);
        make.centerY().equalTo(middleView_);
    });
    tipImg_ = New<UIImageView>();
    middleView_->addSubview(tipImg_);
    makeConstraints(tipImg_, [&](ConstraintMaker& make) {
        // Tied to the amount's left edge, so an icon of another width grows to the left and the
        // amount stays in place.
        make.right().equalTo(moneyLabel_->layoutLeft()).offset(-2);
        make.centerY().equalTo(middleView_);
        // A starting size only; setOrder replaces it with the size that belongs to the currency.
        make.size().equalTo(CGSize{30, 16});
    });
    label1_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x999999"), NSTextAlignment::Left);
    label1_->setNumberOfLines(2);
    backView_->addSubview(label1_);
    makeConstraints(label1_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.left().equalTo(backView_).offset(10);
        make.right().equalTo(middleView_->layoutLeft()).offset(-5);
    });
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}

void OVEsportBetDetailMyGuessCell::setOrder(const Ref<OVEsportOrderModel>& order, const Ref<OVEsportBetModel>& bet) {
    order_ = order;
    bet_ = bet;
    // The lines below dereference the order, so a null one ends here. The bet is only handed on to
    // OVEsportStakeText.
    if (!order) return;
    // The order's cost decides the icon, its size and the amount's colour, while the number shown
    // is its money.
    const auto currency = OVEsportStakeText::currencyOf(order->cost);
    tipImg_->setImage(UIImage_Orvyn::ovImageNamed(currency.image));
    // A reused row switches its icon size with the currency.
    updateConstraints(tipImg_, [&](ConstraintMaker& make) { make.size().equalTo(currency.iconSize); });
    moneyLabel_->setTextColor(UIColor_HexString::colorWithHexString(currency.amountColor));
    moneyLabel_->setText(OVEsportStakeText::amountText(order->money));
    label3_->setText(std::to_string(OVEsportStakeText::shownEarnings(*order, bet)));
    label1_->setAttributedText(OVEsportStakeText::optionWithOdds(order->option, order->odds));
    // An order without an option counts as not correct.
    const bool correct = order->option && order->option->isCorrect;
    if (auto color = OVEsportStakeText::earningsColor(bet, correct)) {
        label3_->setTextColor(UIColor_HexString::colorWithHexString(*color));
    }
}
