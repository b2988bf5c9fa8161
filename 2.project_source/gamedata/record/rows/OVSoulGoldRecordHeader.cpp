/*
 * Builds a white card with three fixed captions, once, when the view is initialised. The columns
 * are chained from left to right, each starting 5 points after the one before.
 */
#include "gamedata/record/rows/OVSoulGoldRecordHeader.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVSoulGoldRecordHeader::didInit() {
    UIView::didInit();
    auto card = New<UIView>();
    card->setBackgroundColor(UIColor::whiteColor());
    addSubview(card);
    const auto self = selfRef<UIView>();
    // At the declared height of 34 the card is 27 high: 6 points are left above and 1 below.
    makeConstraints(card, [&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(6);
        make.leading().equalTo(self).offset(6);
        make.trailing().equalTo(self).offset(-6);
        make.bottom().equalTo(self).offset(-1);
    });
    // The label joins the card here because the constraints set later need both in one view tree.
    auto column = [&](const char* text) {
        auto label = New<UILabel>();
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(UIColor_HexString::colorWithHexString("999999"));
        label->setText(text);
        card->addSubview(label);
        return label;
    };
    timeLabel_ = column("时间");
    eventLabel_ = column("事件");
    incomeLabel_ = column("收支");
    incomeLabel_->setTextAlignment(NSTextAlignment::Right);
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(card).offset(5);
        make.centerY().equalTo(card);
        make.width().equalTo(85);
    });
    makeConstraints(eventLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(timeLabel_->layoutTrailing()).offset(5);
        make.centerY().equalTo(card);
        make.width().equalTo(80);
    });
    makeConstraints(incomeLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(eventLabel_->layoutTrailing()).offset(5);
        make.centerY().equalTo(card);
        // The 75 points on the right keep the caption clear of the strip where the bill rows place
        // their button, 65 wide with a margin of 5.
        make.trailing().equalTo(card).offset(-75);
    });
}
