/*
 * Shows one bill entry as a white card with time, event, amount and a button. setupLayout builds
 * the views once, and setCash refills them for each entry, so it has to set every part that
 * differs between entries. The button's tap goes through a weak reference to tapForMore, which
 * runs the block the owner has set.
 */
#include "gamedata/record/rows/OVSoulGoldRecordCell.h"

#include <string>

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
    bgView_ = New<UIView>();
    bgView_->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(bgView_);
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(14));
    eventLabel_ = New<UILabel>();
    eventLabel_->setFont(UIFont::systemFontOfSize(15));
    eventLabel_->setNumberOfLines(2);
    incomeLabel_ = New<UILabel>();
    incomeLabel_->setFont(UIFont::systemFontOfSize(14));
    incomeLabel_->setTextAlignment(NSTextAlignment::Right);
    moreBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    moreBtn_->setTitle("查看", UIControlStateNormal);
    moreBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    moreBtn_->setTintColor(UIColor_HexString::colorWithHexString("ffffff"));
    moreBtn_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("red_packet_info"), UIControlStateNormal);
    // A strong reference in the closure would form a cycle, with the cell holding the button and
    // the button's action holding the cell.
    const Weak<OVSoulGoldRecordCell> weak = weakSelf<OVSoulGoldRecordCell>();
    moreBtn_->addTarget(bgView_, [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->tapForMore();
    }, UIControlEventTouchUpInside);
    for (const Ref<UIView>& part : {Ref<UIView>(timeLabel_), Ref<UIView>(eventLabel_), Ref<UIView>(incomeLabel_),
                                    Ref<UIView>(moreBtn_)}) {
        bgView_->addSubview(part);
    }
    const Ref<UIView> content = contentView();
    makeConstraints(bgView_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(content);
        make.leading().equalTo(content).offset(6);
        make.trailing().equalTo(content).offset(-6);
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(bgView_).offset(5);
        make.centerY().equalTo(bgView_);
        make.width().equalTo(60);
    });
    // In a content 320 wide the card spans 6 to 314, the time 11 to 71, the event from 76 to 176
    // at most and the button 244 to 309. The amount ends at 234, so it keeps at least 53 points.
    makeConstraints(eventLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(timeLabel_->layoutTrailing()).offset(5);
        make.centerY().equalTo(bgView_);
        make.width().lessThanOrEqualTo(100);
    });
    makeConstraints(moreBtn_, [&](ConstraintMaker& make) {
        make.trailing().equalTo(bgView_).offset(-5);
        make.centerY().equalTo(bgView_);
        make.size().equalTo(CGSize{65, 28});
    });
    makeConstraints(incomeLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(eventLabel_->layoutTrailing()).offset(5);
        make.centerY().equalTo(bgView_);
        // A hidden button still takes part in the layout, so amounts line up whether or not an
        // entry has one.
        make.trailing().equalTo(moreBtn_->layoutLeading()).offset(-10);
    });
}

void OVSoulGoldRecordCell::didInit() {
    OVBaseCell::didInit();
    hidenBottomLine(false);
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void OVSoulGoldRecordCell::setCash(const Ref<OVEsportUserCashModel>& cash) {
    cash_ = cash;
    // A null entry is stored, but the labels stay as they are.
    if (!cash) return;
    timeLabel_->setText(cash->time > 0 ? OVPostHelper::billTimeStringWithTime(static_cast<double>(cash->time))
                                       : std::string());
    eventLabel_->setText(cash->desc);
    incomeLabel_->setFont(UIFont::systemFontOfSize(14));
    // Losses carry their own minus sign and gains get no plus: 50 shows as "50" and -20 as "-20".
    // The first colour below starts at 1, so zero shares the second colour with losses.
    incomeLabel_->setText(std::to_string(cash->soulGoldDiff));
    incomeLabel_->setTextColor(UIColor_HexString::colorWithHexString(cash->soulGoldDiff >= 1 ? "f1850d" : "4ba255"));
    // Set on each fill, since a reused row may have had the button in the other state.
    moreBtn_->setHidden(cash->type != 2000 && cash->type != 2001);
}

// Public, so the action can also be run without a touch; with no block set it does nothing.
void OVSoulGoldRecordCell::tapForMore() {
    if (tapForMore_) tapForMore_();
}
