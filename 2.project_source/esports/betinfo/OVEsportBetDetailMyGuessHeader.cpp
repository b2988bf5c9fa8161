/*
 * Builds the title row above the player's stakes: three grey labels in a white panel set in 5
 * points from both sides. The columns are laid out from right to left, the right two with fixed
 * widths and the first taking the space that is left. The texts are set during setupLayout, so a
 * screen that needs another third title changes it through label3 afterwards.
 */
#include "esports/betinfo/OVEsportBetDetailMyGuessHeader.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportBetDetailMyGuessHeader);

OVEsportBetDetailMyGuessHeader::OVEsportBetDetailMyGuessHeader(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportBetDetailMyGuessHeader::setupLayout() {
    using namespace UILabel_ChainSetters;
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    contentView()->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(contentView());
        make.left().equalTo(contentView()).offset(5);
        make.right().equalTo(contentView()).offset(-5);
    });
    // Made first because label2_ is pinned to its left edge, and label1_ in turn to that of
    // label2_.
    label3_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x999999"), NSTextAlignment::Center);
    label3_->setText("预估收益");
    backView_->addSubview(label3_);
    makeConstraints(label3_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.right().equalTo(backView_).offset(-5);
        make.width().equalTo(80);
    });
    label2_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x999999"), NSTextAlignment::Center);
    label2_->setText("支持的魂币/支持券");
    backView_->addSubview(label2_);
    makeConstraints(label2_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.right().equalTo(label3_->layoutLeft()).offset(-5);
        make.width().equalTo(120);
    });
    // No width of its own: in a 320-point content view the panel is 310 wide, label2_ starts at
    // 100, and this label runs from 10 to 95.
    label1_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x999999"), NSTextAlignment::Left);
    label1_->setText("支持");
    backView_->addSubview(label1_);
    makeConstraints(label1_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(backView_);
        make.left().equalTo(backView_).offset(10);
        make.right().equalTo(label2_->layoutLeft()).offset(-5);
    });
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}
