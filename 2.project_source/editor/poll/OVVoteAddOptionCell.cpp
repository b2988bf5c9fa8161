/*
 * Builds a poll editor row whose button is for display only: setupLayout() creates the panel and
 * the button, and layoutSubviews() sizes them to the content view.
 */
#include "editor/poll/OVVoteAddOptionCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVVoteAddOptionCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    bgView_ = New<UIView>();
    bgView_->setBackgroundColor(UIColor::whiteColor());
    addBtn_ = New<UIButton>(CGRect{0, 0, 200, 50});
    addBtn_->setImage(UIImage_Orvyn::ovImageNamed("vote_new_option@2x"), UIControlStateNormal);
    addBtn_->setTitle("  新建投票选项", UIControlStateNormal);
    addBtn_->setTitleColor(UIColor_HexString::colorWithHexString("4487c2"), UIControlStateNormal);
    addBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    // Left on, the button would take touches in its own area and the row would not get them there.
    addBtn_->setUserInteractionEnabled(false);
    bgView_->addSubview(addBtn_);
    contentView()->addSubview(bgView_);
}

void OVVoteAddOptionCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // The uncovered 10 points show the grey background; a content height of 56 gives a 46-point
    // panel, and a height below 10 gives 0 instead of a negative size.
    bgView_->setFrame(CGRect{0, 0, b.width(), std::max<CGFloat>(0, b.height() - 10)});
    // Reads the panel's new height, so the panel is framed first.
    addBtn_->setFrame(CGRect{(b.width() - 200) / 2, (bgView_->frame().height() - 50) / 2, 200, 50});
}
