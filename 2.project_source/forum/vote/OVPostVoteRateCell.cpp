/*
 * Shows one text option's result as a caption above a growing bar, with the figures placed to the
 * right of the bar's end. setInfoWithModel stores the mode and the bar width first, since
 * layoutSubviews derives the positions from those two fields and the label texts. The share is
 * expressed by the bar's width, not by its percentage, which is run to 100 whatever the share.
 */
#include "forum/vote/OVPostVoteRateCell.h"

#include "6_util/UIColor+HexString.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "forum/vote/OVPostVoteBlockSupport.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "widgets/OVPercentView.h"

namespace {
Ref<UILabel> makeVoteRateLabel() {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    return label;
}

// Rounded up so that a fraction of a point does not cut into the last character.
CGFloat voteRateTextWidth(const Ref<UILabel>& label) {
    return std::ceil(TextMetrics::sizeOfText(label->text(), label->font()).width);
}
}  // namespace

// On a 375-point screen a share of 0.5 gives (375 − 110) × 0.5 = 132.5.
CGFloat OVPostVoteRateCell::barWidthForShare(double share) {
    if (share <= 0) return 10;
    return static_cast<CGFloat>((UIScreen::mainScreen()->bounds().width() - 110) * share);
}

void OVPostVoteRateCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    rankView_ = New<UIImageView>();
    infoLabel_ = makeVoteRateLabel();
    rateLabel_ = makeVoteRateLabel();
    countLabel_ = makeVoteRateLabel();
    for (const auto& view : {Ref<UIView>(rankView_), Ref<UIView>(infoLabel_), Ref<UIView>(rateLabel_),
                             Ref<UIView>(countLabel_)}) {
        contentView()->addSubview(view);
    }
}

void OVPostVoteRateCell::setInfoWithModel(const Ref<OVPostVoteOptionModel>& option, const Ref<OVPostVoteModel>& poll,
                                          bool isDetail) {
    option_ = option;
    isDetail_ = isDetail;
    infoLabel_->setText(option ? option->pollOption : std::string());
    const double share = option && poll ? OVPostVoteBlockSupport::shareOf(*option, *poll) : 0;
    if (isDetail) {
        countLabel_->setHidden(false);
        countLabel_->setText(std::to_string(option ? option->votes : 0) + "票");
    } else {
        countLabel_->setHidden(true);
        countLabel_->setText("");
    }
    // A fresh bar for every fill: it grows from nothing to its full length.
    if (percentBar_) percentBar_->removeFromSuperview();
    const CGFloat screen = UIScreen::mainScreen()->bounds().width();
    percentBar_ = New<OVPercentView>(CGRect{0, 0, screen - 110, 20});
    percentBar_->setBackgroundColor(UIColor::clearColor());
    percentBar_->setForegroundColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
    // In the detail an option whose isSet is 0 is dimmed to 0.6, so the marked ones stand out;
    // list rows stay opaque.
    percentBar_->setAlpha(isDetail && option && option->isSet != 0 ? 1.0 : (isDetail ? 0.6 : 1.0));
    contentView()->addSubview(percentBar_);
    barWidth_ = barWidthForShare(share);
    rateLabel_->setText(OVPostVoteBlockSupport::percentText(share));
    // Has to follow the texts and barWidth_: the labels are measured here, and the bar needs its
    // final frame before it starts to grow.
    layoutSubviews();
    percentBar_->setPercentage(100, true);
}

void OVPostVoteRateCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGFloat labelHeight = 15;
    const CGFloat left = isDetail_ ? 10 : 35;
    const CGFloat barY = 15 + labelHeight + 3;
    rankView_->setFrame(CGRect{10, barY, 15, 20});
    infoLabel_->setFrame(CGRect{left, 15, std::max<CGFloat>(0, contentView()->bounds().width() - left - 10), labelHeight});
    // A layout pass can come before the first fill, when there is no bar yet.
    if (percentBar_) percentBar_->setFrame(CGRect{left, barY, barWidth_, 20});
    // Each figure starts 10 points after the one before: in the detail a 132.5-point bar from 10
    // puts the count at 152.5. In a list the hidden, empty count label still takes part, so its
    // gap remains.
    CGFloat x = left + barWidth_ + 10;
    countLabel_->setFrame(CGRect{x, barY + 2.5, voteRateTextWidth(countLabel_), labelHeight});
    x = countLabel_->frame().maxX() + 10;
    rateLabel_->setFrame(CGRect{x, barY + 2.5, voteRateTextWidth(rateLabel_), labelHeight});
}
