/*
 * Builds a grey row with a caption and an arrow at its right end, and turns a tap on the content
 * view into a call of the owner's callback. setupLayout creates the views and hooks up the tap,
 * and tapForMoreInfo passes it on.
 */
#include "esports/betinfo/OVEsportRecordMoreInfoCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportRecordMoreInfoCell);

OVEsportRecordMoreInfoCell::OVEsportRecordMoreInfoCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportRecordMoreInfoCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xF4F4F4"));
    // No highlight: the tap is handled by the recognizer below, not by row selection.
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    moreImg_ = New<UIImageView>();
    moreImg_->setImage(UIImage_Orvyn::ovImageNamed("normal_more_arrow"));
    contentView()->addSubview(moreImg_);
    makeConstraints(moreImg_, [&](ConstraintMaker& make) {
        make.right().equalTo(contentView()).offset(-10);
        make.centerY().equalTo(contentView());
    });
    titleLabel_ = titleColor(fontSize(New<UILabel>(), 11), "0x999999");
    titleLabel_->setText("查看更多");
    contentView()->addSubview(titleLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        // The caption hangs on the arrow's left edge, so the arrow must already be in the content
        // view. With an arrow 8 points wide, the caption ends 10 + 8 + 5 = 23 points from the
        // right edge.
        make.right().equalTo(moreImg_->layoutLeft()).offset(-5);
        make.centerY().equalTo(contentView());
    });
    // The cell owns the content view, which holds the recognizer and its closure; a strong
    // reference here would keep the cell alive for good.
    Weak<OVEsportRecordMoreInfoCell> weak = weakSelf<OVEsportRecordMoreInfoCell>();
    contentView()->setUserInteractionEnabled(true);
    contentView()->setAccessibilityLabel("查看更多");
    contentView()->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapForMoreInfo();
    }));
}

void OVEsportRecordMoreInfoCell::tapForMoreInfo() {
    // Calling an empty std::function throws, so a row without a callback ignores the tap.
    if (tapForMoreInfomation) tapForMoreInfomation();
}
