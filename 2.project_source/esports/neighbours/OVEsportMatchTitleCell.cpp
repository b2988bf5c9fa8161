/*
 * Builds the row in code: a dark grey label starts 10 points from the left edge and a picture view
 * ends 10 points from the right, both centred vertically on the content view.
 */
#include "esports/neighbours/OVEsportMatchTitleCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchTitleCell);

void OVEsportMatchTitleCell::setupLayout() {
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(14));
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    arrowImageView_ = New<UIImageView>();
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(arrowImageView_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(contentView());
    });
    // The offset is added to the right edge, so it is negative: -10 ends the arrow 10 points
    // inside the row.
    makeConstraints(arrowImageView_, [&](ConstraintMaker& make) {
        make.right().equalTo(-10);
        make.centerY().equalTo(contentView());
    });
}
