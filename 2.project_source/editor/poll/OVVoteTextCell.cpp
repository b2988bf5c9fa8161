/*
 * Adds a decorative dot to the shared option row, after the base class has built and placed the
 * rest.
 */
#include "editor/poll/OVVoteTextCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/CALayer.h"
#include "uikit/UIImageView.h"

void OVVoteTextCell::setupLayout() {
    OVVoteOptionFieldCell::setupLayout();
    iconView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("vote_text_option"));
    iconView_->setBackgroundColor(UIColor_HexString::colorWithHexString("4487c2"));
    // Half of the 6-point side set in layoutSubviews(), which makes a circle; change the two
    // together.
    iconView_->layer()->setCornerRadius(3);
    iconView_->setClipsToBounds(true);
    contentView()->addSubview(iconView_);
}

void OVVoteTextCell::layoutSubviews() {
    OVVoteOptionFieldCell::layoutSubviews();
    iconView_->setFrame(CGRect{20, contentView()->bounds().height() / 2 - 3, 6, 6});
}
