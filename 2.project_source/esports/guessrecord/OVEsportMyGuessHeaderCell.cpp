/*
 * Lays out four column labels on a white card, with fixed widths on the right and the remaining
 * space on the left. The layout also serves as a base: the order row calls this setup and then
 * replaces the texts, so titles and values line up as long as both use these constraints.
 */
#include "esports/guessrecord/OVEsportMyGuessHeaderCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMyGuessHeaderCell);

OVEsportMyGuessHeaderCell::OVEsportMyGuessHeaderCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportMyGuessHeaderCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) { make.edges().equalTo(UIEdgeInsets{0, 5, 0, 5}); });
    // Adds each label to the card at once, since constraints between views need a common parent.
    const auto column = [&](const char* text, NSTextAlignment alignment) {
        auto label = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x999999"), alignment);
        label->setText(text);
        backView_->addSubview(label);
        return label;
    };
    label4_ = column("支持时间", NSTextAlignment::Center);
    label3_ = column("预估收益", NSTextAlignment::Center);
    label2_ = column("支持魂币/支持券", NSTextAlignment::Center);
    label1_ = column("支持", NSTextAlignment::Left);
    // Columns are chained from the right edge: 5 + 65 + 5 + 65 + 5 + 100 + 5 puts the first
    // column's right end 250 from the edge. With its left inset of 10, a card 365 wide leaves it
    // 105. Changing one width shifts every column to its left.
    makeConstraints(label4_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.right().equalTo(backView_).offset(-5);
        make.width().equalTo(65);
    });
    makeConstraints(label3_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.right().equalTo(label4_->layoutLeft()).offset(-5);
        make.width().equalTo(65);
    });
    makeConstraints(label2_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.right().equalTo(label3_->layoutLeft()).offset(-5);
        make.width().equalTo(100);
    });
    // The first column has no width of its own and takes what the other three leave.
    makeConstraints(label1_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.left().equalTo(backView_).offset(10);
        make.right().equalTo(label2_->layoutLeft()).offset(-5);
    });
    // Passing false shows the line.
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}
