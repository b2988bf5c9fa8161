/*
 * Draws one option as a label with either a leading dot or a trailing tick image. `setupLayout`
 * builds all the views once, and `setInfoWithModel` then switches between the two looks and
 * requests a layout, because the label's edges depend on `isDetail_`.
 */
#include "forum/vote/OVPostVoteChooseCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPostVoteChooseCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    infoLabel_ = New<UILabel>();
    infoLabel_->setFont(UIFont::systemFontOfSize(12));
    infoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    tipView_ = New<UIImageView>();
    dotView_ = New<UIView>();
    dotView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x666666"));
    // Half of the 2-point side set in `layoutSubviews`, which makes the square a round dot.
    dotView_->layer()->setCornerRadius(1);
    dotView_->setClipsToBounds(true);
    for (const auto& view : {Ref<UIView>(infoLabel_), Ref<UIView>(tipView_), dotView_}) contentView()->addSubview(view);
}

void OVPostVoteChooseCell::setInfoWithModel(const Ref<OVPostVoteOptionModel>& option, bool isDetail) {
    option_ = option;
    isDetail_ = isDetail;
    infoLabel_->setText(option ? option->pollOption : std::string());
    // A null option gives an empty text and the unticked image, so a reused cell shows nothing of
    // its former option.
    tipView_->setImage(UIImage_Orvyn::ovImageNamed(option && option->isSelected ? "vote_text_selected" : "vote_text_normal"));
    tipView_->setHidden(!isDetail);
    dotView_->setHidden(isDetail);
    setNeedsLayout();
}

void OVPostVoteChooseCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    dotView_->setFrame(CGRect{0, b.height() / 2 - 1, 2, 2});
    tipView_->setFrame(CGRect{b.width() - 15 - 10, b.height() / 2 - 5, 10, 10});
    // With a content width of 355, detail puts the tick at x 330 and the label from 15 to 325,
    // clear of the tick. In a list the label runs from 3, just past the dot, to 355. The `max`
    // stops very narrow cells from producing a negative width.
    const CGFloat left = isDetail_ ? 15 : 3;
    const CGFloat right = isDetail_ ? b.width() - 30 : b.width();
    infoLabel_->setFrame(CGRect{left, 0, std::max<CGFloat>(0, right - left), b.height()});
}
