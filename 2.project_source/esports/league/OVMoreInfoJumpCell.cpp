/*
 * Only builds and places the row's parts; texts and the arrow picture are left to the owner, who
 * sets them through the accessors.
 */
#include "esports/league/OVMoreInfoJumpCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVMoreInfoJumpCell::setupLayout() {
    using UIColor_HexString::colorWithHexString;
    setBackgroundColor(colorWithHexString("0xe2e2e2"));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    bgView_ = New<UIView>();
    bgView_->setBackgroundColor(UIColor::whiteColor());
    tipLabel_ = New<UILabel>();
    tipLabel_->setFont(UIFont::systemFontOfSize(16));
    tipLabel_->setTextColor(colorWithHexString("0x333333"));
    detailLabel_ = New<UILabel>();
    detailLabel_->setFont(UIFont::systemFontOfSize(13));
    detailLabel_->setTextColor(colorWithHexString("0x666666"));
    moreImg_ = New<UIImageView>();
    const auto& content = contentView();
    // The white band goes in first so that it lies behind the texts and the arrow.
    content->addSubview(bgView_);
    content->addSubview(tipLabel_);
    content->addSubview(moreImg_);
    content->addSubview(detailLabel_);
    // In a row of 42 points the band is 35 high. The other parts are centred on it and not on the
    // cell, which puts their middle at 24.5 instead of 21.
    makeConstraints(bgView_, [&](ConstraintMaker& make) {
        make.top().equalTo(7);
        make.left().right().bottom().equalTo(content);
    });
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(bgView_);
    });
    makeConstraints(moreImg_, [&](ConstraintMaker& make) {
        make.right().equalTo(-10);
        make.centerY().equalTo(bgView_);
    });
    // Attached to the arrow's left edge, so the detail text follows the arrow's width.
    makeConstraints(detailLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(moreImg_->layoutLeft());
        make.centerY().equalTo(bgView_);
    });
}
