/*
 * Lays out a fixed one-line notice on a white card, with no data to set afterwards.
 */
#include "esports/guessrecord/OVEsportMyGuessCancelTipCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMyGuessCancelTipCell);

OVEsportMyGuessCancelTipCell::OVEsportMyGuessCancelTipCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportMyGuessCancelTipCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    setBackgroundColor(UIColor::clearColor());
    auto card = New<UIView>();
    card->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(card);
    // The card is inset by 5 at the sides only. With no gap above or below, it meets the
    // neighbouring rows, and the clear cell background shows at the edges.
    makeConstraints(card, [&](ConstraintMaker& make) { make.edges().equalTo(UIEdgeInsets{0, 5, 0, 5}); });
    tip_ = textAlign(titleColor(fontSize(New<UILabel>(), 11), "0x666666"), NSTextAlignment::Center);
    // A label has one line by default, so on a narrow screen the sentence shrinks instead of being
    // cut off.
    tip_->setAdjustsFontSizeToFitWidth(true);
    tip_->setText("友情提示：本场竞猜已取消，支持所有的魂币/支持券已返回。");
    card->addSubview(tip_);
    makeConstraints(tip_, [&](ConstraintMaker& make) { make.edges().equalTo(card); });
}
