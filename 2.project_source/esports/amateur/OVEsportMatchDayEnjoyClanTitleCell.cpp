/*
 * Builds a table row with a fixed caption between two hairlines. The views are placed only against
 * each other and the row's edges, so nothing has to be recalculated when the row width changes.
 */
#include "esports/amateur/OVEsportMatchDayEnjoyClanTitleCell.h"

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchDayEnjoyClanTitleCell);

namespace S = OVEsportAmateurStyle;

void OVEsportMatchDayEnjoyClanTitleCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    leftLine_ = S::line("0x999999");
    titleLabel_ = S::label("0x333333", 14);
    titleLabel_->setText("当日已报名战队");
    rightLine_ = S::line("0x999999");
    contentView()->addSubview(leftLine_);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(rightLine_);
    // The title alone fixes the height in the row; both lines are centred on it and follow if its
    // offset changes.
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(contentView()).offset(-5);
        make.left().equalTo(leftLine_->layoutRight()).offset(10);
    });
    makeConstraints(leftLine_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(titleLabel_);
        make.height().equalTo(0.5);
    });
    // Both lines share the width beside the title, which sits in the middle.
    makeConstraints(rightLine_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight()).offset(10);
        make.centerY().equalTo(titleLabel_);
        make.right().equalTo(-10);
        // Equal widths are what centre the title: in a row 320 wide with a title 84 wide, each
        // line gets (320 - 40 - 84) / 2 = 98.
        make.width().height().equalTo(leftLine_);
    });
}
