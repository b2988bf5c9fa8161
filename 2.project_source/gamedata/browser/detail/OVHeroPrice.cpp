/*
 * Shows either two prices with their icons or a centred activity mark in one strip. didInit puts
 * both forms into the same space, one over the other, and setGoldCost decides which is visible, so
 * it has to be called before the strip reads properly. Further calls may switch freely between the
 * two forms.
 */
#include "gamedata/browser/detail/OVHeroPrice.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIColor.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
Ref<UILabel> heroPriceLabel() {
    auto label = New<UILabel>();
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    label->setFont(UIFont::systemFontOfSize(11));
    return label;
}
}  // namespace

void OVHeroPrice::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    auto self = selfRef<UIView>();
    activityLabel_ = New<UILabel>();
    activityLabel_->setText("活动");
    activityLabel_->setTextColor(UIColor::blackColor());
    activityLabel_->setFont(UIFont::systemFontOfSize(11));
    activityLabel_->setTextAlignment(NSTextAlignment::Center);
    goldImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("tab_user_coupons.png"));
    goldLabel_ = heroPriceLabel();
    diamondImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("tab_user_diamond.png"));
    diamondLabel_ = heroPriceLabel();
    for (const Ref<UIView>& part : std::initializer_list<Ref<UIView>>{activityLabel_, goldImg_, goldLabel_,
                                                                       diamondImg_, diamondLabel_}) {
        addSubview(part);
    }
    // The mark fills the whole strip and so overlaps the price parts; the two are kept apart by
    // visibility, not by layout.
    makeConstraints(activityLabel_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    makeConstraints(goldImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(5);
        make.centerY().equalTo(self->layoutCenterY());
    });
    makeConstraints(goldLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(goldImg_->layoutRight()).offset(2);
        make.top().bottom().equalTo(self);
        // A minimum width keeps room for short numbers while long ones can grow and push the
        // diamond part to the right.
        make.width().greaterThanOrEqualTo(20);
    });
    makeConstraints(diamondImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(goldLabel_->layoutRight()).offset(10);
        make.centerY().equalTo(self->layoutCenterY());
    });
    makeConstraints(diamondLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(diamondImg_->layoutRight()).offset(2);
        make.top().bottom().equalTo(self);
        make.width().greaterThanOrEqualTo(20);
        // An upper bound, not an equality: short prices stay packed to the left, and long ones may
        // not run past the strip's edge.
        make.right().lessThanOrEqualTo(self->layoutRight());
    });
}

void OVHeroPrice::setGoldCost(std::int64_t gold, std::int64_t diamond, bool isActivity) {
    activityLabel_->setHidden(!isActivity);
    // Sets the visibility of the price parts on every call, which brings back a coupon part that
    // an earlier price of 0 had hidden.
    for (const Ref<UIView>& part : std::initializer_list<Ref<UIView>>{goldImg_, goldLabel_, diamondImg_,
                                                                       diamondLabel_}) {
        part->setHidden(isActivity);
    }
    // The price labels keep their old texts here, which doesn't show because they have just been
    // hidden.
    if (isActivity) return;
    // Has to follow the loop above, which would otherwise show the coupon part again. With prices
    // 0 and 450 only the diamond icon and 450 are seen, and they don't move left, because hidden
    // views still take part in the layout. A diamond price of 0 has no such case and is shown as
    // 0.
    if (gold == 0) {
        goldImg_->setHidden(true);
        goldLabel_->setHidden(true);
    }
    goldLabel_->setText(std::to_string(gold));
    diamondLabel_->setText(std::to_string(diamond));
}
