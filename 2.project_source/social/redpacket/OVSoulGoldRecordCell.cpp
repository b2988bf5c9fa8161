/*
 * Builds and fills one row of the bill. setupLayout creates the four views, wires the button and
 * ties the views together from both edges towards the middle; setCash then writes one record into
 * them. setupLayout has to run first, because setCash uses the labels without checking them. A tap
 * on the button goes to whatever block setTapForMore stored last.
 */
#include "social/redpacket/OVSoulGoldRecordCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportUserCashModel.h"
#include "forum/OVPostHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVSoulGoldRecordCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto content = contentView();
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(13));
    timeLabel_->setTextColor(UIColor_HexString::colorWithHexString("999999"));
    timeLabel_->setTextAlignment(NSTextAlignment::Center);
    descLabel_ = New<UILabel>();
    descLabel_->setFont(UIFont::systemFontOfSize(13));
    descLabel_->setTextColor(UIColor_HexString::colorWithHexString("333333"));
    descLabel_->setNumberOfLines(2);
    diffLabel_ = New<UILabel>();
    diffLabel_->setFont(UIFont::systemFontOfSize(14));
    diffLabel_->setTextAlignment(NSTextAlignment::Right);
    moreButton_ = New<UIButton>();
    moreButton_->setTitle("查看", UIControlStateNormal);
    moreButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    moreButton_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    moreButton_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("red_packet_info"), UIControlStateNormal);
    moreButton_->setHidden(true);
    // The cell owns the button and the button keeps this closure, so a strong reference here would
    // make them hold each other and neither would be freed.
    const Weak<OVSoulGoldRecordCell> weak = weakSelf<OVSoulGoldRecordCell>();
    moreButton_->addTarget(
        selfRef<OVSoulGoldRecordCell>(), [weak](UIControl&, UIEvent*) {
            auto self = weak.lock();
            // The block is looked up at tap time, so it may be set or replaced after layout; with
            // none set, the tap does nothing.
            if (self && self->tapForMore_) self->tapForMore_();
        },
        UIControlEventTouchUpInside);
    for (const auto& view : std::initializer_list<Ref<UIView>>{timeLabel_, descLabel_, diffLabel_, moreButton_}) {
        content->addSubview(view);
    }
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(5);
        make.centerY().equalTo(content);
        make.width().equalTo(content).multipliedBy(0.25);
    });
    makeConstraints(diffLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(-15);
        make.centerY().equalTo(content);
        make.width().equalTo(60);
    });
    makeConstraints(moreButton_, [&](ConstraintMaker& make) {
        make.right().equalTo(diffLabel_->layoutLeft()).offset(-5);
        make.centerY().equalTo(content);
        make.size().equalTo(CGSize{40, 22});
    });
    // The description takes the width left between time and button. With a content width of 375 it
    // runs from 5 + 93.75 + 5 = 103.75 to 375 - 15 - 60 - 5 - 40 - 5 = 250. A hidden button still
    // takes part in layout, so the text column is equally wide on all rows.
    makeConstraints(descLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(timeLabel_->layoutRight()).offset(5);
        make.right().equalTo(moreButton_->layoutLeft()).offset(-5);
        make.top().bottom().equalTo(content);
    });
    hidenBottomLine(false);
}

void OVSoulGoldRecordCell::setCash(const Ref<OVEsportUserCashModel>& cash) {
    if (!cash) return;
    timeLabel_->setText(cash->time > 0 ? OVPostHelper::billTimeStringWithTime(static_cast<double>(cash->time)) : "");
    descLabel_->setText(cash->desc);
    // The number carries a minus sign but no plus: 30 shows as "30" and -30 as "-30".
    diffLabel_->setText(std::to_string(cash->soulGoldDiff));
    diffLabel_->setTextColor(UIColor_HexString::colorWithHexString(cash->soulGoldDiff > 0 ? "f1850d" : "4ba255"));
    // Set in both directions on each fill, since a reused cell may still show the button of its
    // former row.
    moreButton_->setHidden(!(cash->type == kTypeRedPacketSent || cash->type == kTypeRedPacketTaken));
}
