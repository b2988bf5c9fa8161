/*
 * Lays out a stage page's heading row: a centred title, a line of small text at the bottom edge
 * and a tappable picture at the upper right. setupLayout creates the three views, so it has to run
 * before the text setters or a layout pass touch them. The setters store the text and ask for a
 * new layout, because the title's height depends on what it says. A tap goes through
 * tapMoreScheduleAction to the owner's callback.
 */
#include "esports/schedule/OVMatchScheduleHeaderCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVMatchScheduleHeaderCell);

OVMatchScheduleHeaderCell::OVMatchScheduleHeaderCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVMatchScheduleHeaderCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    labelTop_ = New<UILabel>();
    labelTop_->setTextAlignment(NSTextAlignment::Center);
    labelTop_->setFont(UIFont::systemFontOfSize(13));
    labelTop_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    labelTop_->setNumberOfLines(2);
    labelBottom_ = New<UILabel>();
    labelBottom_->setTextAlignment(NSTextAlignment::Center);
    labelBottom_->setFont(UIFont::systemFontOfSize(11));
    labelBottom_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    labelBottom_->setNumberOfLines(1);
    tipImg_ = New<UIImageView>();
    tipImg_->setImage(UIImage_Orvyn::ovImageNamed("esport_match_more_schedule1"));
    tipImg_->setUserInteractionEnabled(true);
    tipImg_->setAccessibilityLabel("完整赛程");
    // The picture belongs to the cell and holds the recognizer, so a strong capture here would
    // keep the cell alive in a cycle.
    Weak<OVMatchScheduleHeaderCell> weak = weakSelf<OVMatchScheduleHeaderCell>();
    tipImg_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapMoreScheduleAction();
    }));
    contentView()->addSubview(labelTop_);
    contentView()->addSubview(labelBottom_);
    contentView()->addSubview(tipImg_);
}

void OVMatchScheduleHeaderCell::setTopText(const std::string& text) {
    labelTop_->setText(text);
    setNeedsLayout();
}

void OVMatchScheduleHeaderCell::setBottomText(const std::string& text) {
    labelBottom_->setText(text);
    setNeedsLayout();
}

void OVMatchScheduleHeaderCell::tapMoreScheduleAction() {
    if (jumpToMoreSchedule) jumpToMoreSchedule();
}

void OVMatchScheduleHeaderCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // Leaves 80 points free on both sides so the centred title clears the picture: at width 375
    // the title spans 80 to 295 and the picture 296 to 370. Below 160 the width stops at 0 instead
    // of going negative.
    const CGFloat topWidth = std::max<CGFloat>(0, b.width() - 160);
    const CGSize top = labelTop_->sizeThatFits(CGSize{topWidth, 1e6});
    labelTop_->setFrame(CGRect{80, 8, topWidth, top.height});
    const CGSize bottom = labelBottom_->intrinsicContentSize();
    labelBottom_->setFrame(CGRect{0, b.height() - bottom.height, b.width(), bottom.height});
    tipImg_->setFrame(CGRect{b.width() - 5 - 74, 8, 74, 14});
}
