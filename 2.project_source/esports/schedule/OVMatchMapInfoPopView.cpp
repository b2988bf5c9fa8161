/*
 * Builds the callout's views once, fills them from a match and places them by hand from their
 * measured sizes. didInit creates the subviews, showMatchInfo writes the match's values into them
 * and requests a layout pass, and layoutSubviews stacks the rows from the top. heightForWidth adds
 * up the same rows without placing anything, so the two must change together. The match kept by
 * showMatchInfo is the one detailClick passes on.
 */
#include "esports/schedule/OVMatchMapInfoPopView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
// The pattern has no year, so a match that runs over New Year shows two days with nothing to tell
// the years apart.
std::string calloutDay(double unixSeconds) {
    NSDateFormatter formatter("M月d日");
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(unixSeconds));
}

Ref<UILabel> calloutLabel(CGFloat size, const char* colour) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(colour));
    return label;
}
}  // namespace

// Types other than 2 and 3, 0 included, fall through to the red picture, so a name always comes
// back.
std::string OVMatchMapInfoPopView::kindPicture(std::int64_t type) {
    if (type == 2) return "match_annotation_bg_school.png";
    if (type == 3) return "match_annotation_bg_city.png";
    return "match_annotation_bg_red.png";
}

void OVMatchMapInfoPopView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::whiteColor());
    iconImageView_ = New<UIImageView>();
    titleLabel_ = calloutLabel(16, "0x000000");
    rewardLabel_ = calloutLabel(15, "0xda3c3c");
    timeLabel_ = calloutLabel(14, "0x666666");
    locationImageView_ = New<UIImageView>();
    locationImageView_->setImage(UIImage_Orvyn::ovImageNamed("icon_not_locationed"));
    addrLabel_ = calloutLabel(14, "0x666666");
    detailButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    detailButton_->setTitle("详情", UIControlStateNormal);
    detailButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    detailButton_->setTitleColor(UIColor_HexString::colorWithHexString("0x36a6fa"), UIControlStateNormal);
    detailButton_->setImage(UIImage_Orvyn::ovImageNamed("match_map_info_detail_icon.png"), UIControlStateNormal);
    // The picture stands after the word.
    detailButton_->setTitleEdgeInsets(UIEdgeInsets{0, -15, 0, 15});
    // Equal and opposite insets shift the picture 35 points right without resizing it. The offsets
    // are fixed, so a longer title or a wider picture needs new ones.
    detailButton_->setImageEdgeInsets(UIEdgeInsets{0, 35, 0, -35});
    // This view owns the button and the button keeps the handler, so a strong capture would close
    // a cycle and neither would be freed.
    Weak<OVMatchMapInfoPopView> weak = weakSelf<OVMatchMapInfoPopView>();
    detailButton_->addTarget(
        Weak<NSObject>(weak),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->detailClick();
        },
        UIControlEventTouchUpInside);
    for (const auto& view : {Ref<UIView>(iconImageView_), Ref<UIView>(titleLabel_), Ref<UIView>(rewardLabel_),
                             Ref<UIView>(timeLabel_), Ref<UIView>(locationImageView_), Ref<UIView>(addrLabel_),
                             Ref<UIView>(detailButton_)}) {
        addSubview(view);
    }
}

// A null match is stored too, but the views then keep their earlier contents and detailClick hands
// null to the block.
void OVMatchMapInfoPopView::showMatchInfo(const Ref<OVEsportMatchDetailModel>& match) {
    match_ = match;
    if (!match) return;
    iconImageView_->setImage(UIImage_Orvyn::ovImageNamed(kindPicture(match->type)));
    titleLabel_->setText(match->title);
    rewardLabel_->setText(match->moneyAward.empty() ? "" : "奖金：" + match->moneyAward);
    timeLabel_->setText(calloutDay(match->startTime) + "-" + calloutDay(match->endTime));
    std::string address;
    // The kind is checked before each read, so a missing address, or one that is not a string,
    // leaves the text empty.
    if (match->placeBelong.is_object()) {
        const auto it = match->placeBelong.find("address");
        if (it != match->placeBelong.end() && it->is_string()) address = it->get<std::string>();
    }
    addrLabel_->setText(address);
    // Hiding the marker does not shrink its row: height and layout still count the size of its
    // image.
    locationImageView_->setHidden(address.empty());
    setNeedsLayout();
}

void OVMatchMapInfoPopView::detailClick() {
    if (detailClickBlock) detailClickBlock(match_);
}

// The width plays no part, because each label is measured at its intrinsic size. With a title 20
// high, prize 18, time 17 and address 17 beside a lower marker, the sum is 10 + 27 + 5 + 18 + 10 +
// 17 + 17 + 10 = 114; without a prize it is 96, as the gaps stay.
CGFloat OVMatchMapInfoPopView::heightForWidth(CGFloat) const {
    auto lineHeight = [](const Ref<UILabel>& label) {
        return label->text().empty() ? 0 : label->intrinsicContentSize().height;
    };
    const CGFloat title = std::max(titleLabel_->intrinsicContentSize().height, CGFloat(27));
    return 10 + title + 5 + lineHeight(rewardLabel_) + 10 + lineHeight(timeLabel_) +
           std::max(addrLabel_->intrinsicContentSize().height, locationImageView_->image()
                                                                   ? locationImageView_->image()->size().height
                                                                   : CGFloat(0)) +
           10;
}

CGSize OVMatchMapInfoPopView::sizeThatFits(CGSize size) const { return CGSize{size.width, heightForWidth(size.width)}; }

// The detail button is placed first because its left edge limits the title's width.
void OVMatchMapInfoPopView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGFloat w = bounds().width();
    const CGRect detail{w - 10 - 45, 10, 45, 27};
    detailButton_->setFrame(detail);
    const CGSize titleSize = titleLabel_->intrinsicContentSize();
    const CGFloat titleHeight = std::max(titleSize.height, CGFloat(27));
    // The title row is at least 27 high, so the centring offset cannot go negative; a title 31
    // high puts the icon at y = 12.
    const CGRect icon{10, 10 + (titleHeight - 27) / 2, 20.5, 27};
    iconImageView_->setFrame(icon);
    // A long title stops short of the detail button.
    const CGFloat titleLeft = icon.maxX() + 5;
    // At a width of 320 the button starts at 265 and the title at 35.5, which leaves the title at
    // most 229.5 points. The outer max prevents a negative width on a very narrow view.
    titleLabel_->setFrame(
        CGRect{titleLeft, 10, std::max<CGFloat>(0, std::min(titleSize.width, detail.minX() - titleLeft)), titleHeight});
    const CGFloat rewardHeight = rewardLabel_->text().empty() ? 0 : rewardLabel_->intrinsicContentSize().height;
    const CGRect reward{10, 10 + titleHeight + 5, std::max<CGFloat>(0, w - 20), rewardHeight};
    rewardLabel_->setFrame(reward);
    const CGFloat timeHeight = timeLabel_->text().empty() ? 0 : timeLabel_->intrinsicContentSize().height;
    const CGRect time{10, reward.maxY() + 10, std::max<CGFloat>(0, w - 20), timeHeight};
    timeLabel_->setFrame(time);
    const CGSize marker = locationImageView_->image() ? locationImageView_->image()->size() : CGSize{0, 0};
    // The taller of marker and text sets the row height; the marker is centred in it and the label
    // takes all of it.
    const CGFloat addrHeight = std::max(addrLabel_->intrinsicContentSize().height, marker.height);
    locationImageView_->setFrame(CGRect{10, time.maxY() + (addrHeight - marker.height) / 2, marker.width, marker.height});
    const CGFloat addrLeft = 10 + marker.width;
    addrLabel_->setFrame(CGRect{addrLeft, time.maxY(), std::max<CGFloat>(0, w - 10 - addrLeft), addrHeight});
}
