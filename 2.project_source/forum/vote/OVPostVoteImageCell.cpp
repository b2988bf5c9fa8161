/*
 * Builds and fills one picture option of a poll. didInit creates the subviews; setInfoWithModel
 * then writes an option's figures into them, shows or hides the result views by whether the poll
 * is open, and picks the bar width that layoutSubviews reads. For the detail the visibility goes
 * through setInfoHidden, while the list branch sets its own, as the rank mark can show only there.
 * didInit has to run before a fill, because the methods use the subviews unchecked.
 */
#include "forum/vote/OVPostVoteImageCell.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/vote/OVPostVoteBlockSupport.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "widgets/OVPercentView.h"

namespace {
Ref<UILabel> makeVoteImageLabel(const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}
}  // namespace

OVPostVoteImageCell::OVPostVoteImageCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void OVPostVoteImageCell::didInit() {
    UICollectionViewCell::didInit();
    iconView_ = New<UIImageView>();
    iconView_->layer()->setCornerRadius(3);
    iconView_->setClipsToBounds(true);
    iconView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    rankView_ = New<UIImageView>();
    chooseView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("post_vote_normal"));
    const CGFloat screen = UIScreen::mainScreen()->bounds().width();
    percentBar_ = New<OVPercentView>(CGRect{0, 0, (screen - 20) / 3, 20});
    percentBar_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    percentBar_->setForegroundColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
    desLabel_ = makeVoteImageLabel("0x666666");
    desLabel_->setNumberOfLines(2);
    desLabel_->setTextAlignment(NSTextAlignment::Center);
    infoLabel_ = makeVoteImageLabel("0xedeef0");
    countLabel_ = makeVoteImageLabel("0xedeef0");
    countLabel_->setTextAlignment(NSTextAlignment::Right);
    // Order is depth: the picture goes in first so that the bar lies over it, and the pale labels
    // follow the bar so that they stay readable on it.
    for (const auto& view : {Ref<UIView>(iconView_), Ref<UIView>(percentBar_), Ref<UIView>(rankView_),
                             Ref<UIView>(chooseView_), Ref<UIView>(infoLabel_), Ref<UIView>(countLabel_),
                             Ref<UIView>(desLabel_)}) {
        contentView()->addSubview(view);
    }
}

// Tick mark and results exclude each other: an open poll shows the tick, any other state the
// votes, share and bar. rankView_ is not touched, so the caller has to hide it.
void OVPostVoteImageCell::setInfoHidden(const OVPostVoteModel& poll) {
    const bool open = OVPostVoteBlockSupport::isOpen(poll);
    infoLabel_->setHidden(open);
    countLabel_->setHidden(open);
    percentBar_->setHidden(open);
    chooseView_->setHidden(!open);
}

void OVPostVoteImageCell::setInfoWithModel(const Ref<OVPostVoteOptionModel>& option, const Ref<OVPostVoteModel>& poll,
                                           bool isDetail) {
    option_ = option;
    isDetail_ = isDetail;
    if (!option || !poll) return;
    // A share of 0.25 becomes 25, the scale the bar takes; percentText wants the share itself, so
    // it is divided back there.
    const double percent = OVPostVoteBlockSupport::shareOf(*option, *poll) * 100;
    chooseView_->setImage(UIImage_Orvyn::ovImageNamed(option->isSelected ? "post_report_selected" : "post_vote_normal"));
    desLabel_->setText(option->pollOption);
    const CGFloat screen = UIScreen::mainScreen()->bounds().width();
    if (isDetail) {
        chooseView_->setHidden(false);
        rankView_->setHidden(true);
        infoLabel_->setText(std::to_string(option->votes) + "票");
        countLabel_->setText(OVPostVoteBlockSupport::percentText(percent / 100));
        iconView_->layer()->setBorderWidth(option->isSet != 0 ? 2 : 0);
        iconView_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        // On a 375-point screen this is 172.5, and the list's width below about 111.7;
        // layoutSubviews trims either to the cell.
        barWidth_ = (screen - 30) / 2;
        setInfoHidden(*poll);
    } else {
        chooseView_->setHidden(true);
        infoLabel_->setHidden(true);
        barWidth_ = (screen - 40) / 3;
        const bool open = OVPostVoteBlockSupport::isOpen(*poll);
        countLabel_->setHidden(open);
        percentBar_->setHidden(open);
        rankView_->setHidden(open);
        countLabel_->setText(std::to_string(option->votes));
        iconView_->layer()->setBorderWidth(0);
    }
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    if (!option->imgInfo.empty()) {
        UIImageView_WebCache::setImageWithURL(iconView_, option->imgInfo + kThumbnailSuffix, placeholder);
    } else {
        iconView_->setImage(placeholder);
    }
    // Laid out at once because barWidth_ has just changed, so the bar has its new frame before the
    // percentage is set.
    layoutSubviews();
    // An option without votes still fills a tenth of the bar; the labels keep the true figure.
    percentBar_->setPercentage(percent > 0 ? percent : 10, false);
}

void OVPostVoteImageCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // The caption takes the bottom 30 points. In a cell 150 high the picture ends at 120, the bar
    // runs from 100 to 120 and the labels from 102.5 to 117.5, centred on it. The lower limit of 0
    // keeps a very low cell from giving a negative height.
    const CGFloat imageBottom = std::max<CGFloat>(0, b.height() - 30);
    iconView_->setFrame(CGRect{0, 0, b.width(), imageBottom});
    rankView_->setFrame(CGRect{3, 3, 15, 20});
    chooseView_->setFrame(CGRect{b.width() - 3 - 22.5, 3, 22.5, 22.5});
    percentBar_->setFrame(CGRect{0, imageBottom - 20, barWidth_ > 0 ? std::min(barWidth_, b.width()) : b.width(), 20});
    infoLabel_->setFrame(CGRect{5, imageBottom - 17.5, b.width() / 2, 15});
    countLabel_->setFrame(CGRect{b.width() / 2, imageBottom - 17.5, b.width() / 2 - 5, 15});
    desLabel_->setFrame(CGRect{0, imageBottom, b.width(), 30});
}
