/*
 * Lays out a gift row of fixed height on top of the shared notice row. setupLayout creates the
 * views once and hides the inherited message label, and layoutSubviews places them after the base
 * has placed the sender line. The texts and the picture are set from outside through the
 * accessors.
 */
#include "userhome/message/OVGiftMessageCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVGiftMessageCell);

namespace {
// 10 above the avatar, its 36 points and 10 below make 56, so the picture spans 56 to 106 in a row
// of 120.
constexpr CGFloat kGiftTop = 10 + 36 + 10;
constexpr CGFloat kGiftSide = 50;
}  // namespace

void OVGiftMessageCell::setupLayout() {
    OVMessageBaseCell::setupLayout();
    // The base goes on laying this label out, so it is hidden to keep it from showing behind the
    // gift.
    msgLabel()->setHidden(true);
    giftImgView_ = New<UIImageView>();
    giftNumLabel_ = New<UILabel>();
    giftCharmLabel_ = New<UILabel>();
    for (const auto& label : {giftNumLabel_, giftCharmLabel_}) {
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    }
    line_ = New<UIView>();
    line_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    for (const Ref<UIView>& part : std::vector<Ref<UIView>>{giftImgView_, giftNumLabel_, giftCharmLabel_, line_}) {
        contentView()->addSubview(part);
    }
}

void OVGiftMessageCell::layoutSubviews() {
    OVMessageBaseCell::layoutSubviews();
    const CGRect bounds = contentView()->bounds();
    giftImgView_->setFrame(CGRect{10, kGiftTop, kGiftSide, kGiftSide});
    const CGFloat textLeft = 10 + kGiftSide + 10;
    // The two texts sit around the picture's middle, 56 + 25 = 81: the count ends at 78 and the
    // charm starts at 84, whatever their heights.
    const CGFloat middle = kGiftTop + kGiftSide / 2;
    const CGFloat width = bounds.width() - textLeft - 10;
    const CGFloat numHeight = giftNumLabel_->sizeThatFits(CGSize{width, 100}).height;
    const CGFloat charmHeight = giftCharmLabel_->sizeThatFits(CGSize{width, 100}).height;
    giftNumLabel_->setFrame(CGRect{textLeft, middle - 3 - numHeight, width, numHeight});
    giftCharmLabel_->setFrame(CGRect{textLeft, middle + 3, width, charmHeight});
    // The band takes the last 5 points, 115 to 120 in a row of 120, which leaves 9 points free
    // under the picture.
    line_->setFrame(CGRect{0, bounds.height() - 5, bounds.width(), 5});
}
