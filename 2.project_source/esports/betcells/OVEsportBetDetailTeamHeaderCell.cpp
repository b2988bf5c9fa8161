#include "esports/betcells/OVEsportBetDetailTeamHeaderCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportBetDetailTeamHeaderCell);

OVEsportBetDetailTeamHeaderCell::OVEsportBetDetailTeamHeaderCell(UITableViewCellStyle style,
                                                                 std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportBetDetailTeamHeaderCell::setupLayout() {
    auto makeColumn = [](const char* title, NSTextAlignment alignment) {
        auto label = New<UILabel>();
        label->setText(title);
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
        label->setTextAlignment(alignment);
        return label;
    };
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    label1_ = makeColumn("战队名称", NSTextAlignment::Left);
    label2_ = makeColumn("支持人数", NSTextAlignment::Center);
    label3_ = makeColumn("三个月胜率", NSTextAlignment::Center);
    label4_ = makeColumn("场均击杀", NSTextAlignment::Center);
    auto content = contentView();
    content->addSubview(backView_);
    auto back = backView_;
    for (const auto& label : {label1_, label3_, label4_}) back->addSubview(label);
    makeConstraints(back, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(content);
        make.left().equalTo(content->layoutLeft()).offset(5);
        make.right().equalTo(content->layoutRight()).offset(-5);
    });
    makeConstraints(label4_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(back);
        make.width().equalTo(70);
        make.right().equalTo(back->layoutRight()).offset(-5);
    });
    makeConstraints(label3_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(back);
        make.width().equalTo(80);
        make.right().equalTo(label4_->layoutLeft()).offset(-5);
    });
    makeConstraints(label1_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(back);
        make.left().equalTo(back->layoutLeft()).offset(10);
        make.right().equalTo(label3_->layoutLeft()).offset(-5);
    });
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}

void OVEsportBetDetailTeamHeaderCell::updateConstraintsIfNoTeamConnection() {
    if (label2_->superview()) label2_->removeFromSuperview();
    const CGFloat column = (UIScreen::mainScreen()->bounds().size.width - 5) / 3;
    const auto back = backView_;
    const auto rate = label3_;
    const auto kills = label4_;
    remakeConstraints(label1_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(back);
        make.left().equalTo(back->layoutLeft()).offset(10);
        make.right().equalTo(rate->layoutLeft()).offset(-5);
    });
    remakeConstraints(rate, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(back);
        make.width().equalTo(column);
        make.right().equalTo(kills->layoutLeft()).offset(-5);
    });
    remakeConstraints(kills, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(back);
        make.width().equalTo(column);
        make.right().equalTo(back->layoutRight()).offset(-5);
    });
}
