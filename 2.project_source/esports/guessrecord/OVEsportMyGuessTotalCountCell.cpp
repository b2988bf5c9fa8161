/*
 * Builds a table row whose white card shows a fixed caption and, to its right, the total earnings
 * of a bet. setupLayout creates both labels, so it must run before setProfit, which writes into
 * the amount label without checking that it exists.
 */
#include "esports/guessrecord/OVEsportMyGuessTotalCountCell.h"

#include <algorithm>

#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMyGuessTotalCountCell);

OVEsportMyGuessTotalCountCell::OVEsportMyGuessTotalCountCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportMyGuessTotalCountCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    setBackgroundColor(UIColor::clearColor());
    auto card = New<UIView>();
    card->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(card);
    makeConstraints(card, [&](ConstraintMaker& make) { make.edges().equalTo(UIEdgeInsets{0, 5, 0, 5}); });
    amount_ = textAlign(titleColor(fontSize(New<UILabel>(), 11), "0xd82a0f"), NSTextAlignment::Right);
    amount_->setAdjustsFontSizeToFitWidth(true);
    card->addSubview(amount_);
    // The amount is pinned to the right edge and keeps at least 50 points. The caption hangs off
    // its left side, so a wider amount pushes the caption leftwards.
    makeConstraints(amount_, [&](ConstraintMaker& make) {
        make.right().equalTo(card).offset(-10);
        make.top().bottom().equalTo(card);
        make.width().greaterThanOrEqualTo(50);
    });
    tip_ = textAlign(titleColor(fontSize(New<UILabel>(), 11), "0x666666"), NSTextAlignment::Right);
    tip_->setAdjustsFontSizeToFitWidth(true);
    tip_->setText("合计收益:");
    card->addSubview(tip_);
    makeConstraints(tip_, [&](ConstraintMaker& make) {
        make.right().equalTo(amount_->layoutLeft()).offset(-15);
        make.top().bottom().equalTo(card);
    });
}

// A loss shows as 0: -250 becomes "0", while 120 becomes "120".
void OVEsportMyGuessTotalCountCell::setProfit(std::int64_t profit) { amount_->setText(std::to_string(std::max<std::int64_t>(profit, 0))); }
