/*
 * Lays out a person's header: a round avatar on the left with a small badge at its corner, and a
 * name above an info line to its right. didInit creates the views and ties the badge and both
 * labels to the avatar, so they move with it. The badge stays hidden until showVWithMedals passes
 * the medals on to the helper shared with the post cells.
 */
#include "social/gift/OVGiftHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVGiftHeaderView::OVGiftHeaderView() = default;
OVGiftHeaderView::~OVGiftHeaderView() = default;

void OVGiftHeaderView::didInit() {
    OVView::didInit();
    avatarImageView_ = New<UIImageView>();
    // Half of the 60-point side, which makes the avatar a circle. Clipping is needed for the image
    // itself to follow that shape.
    avatarImageView_->layer()->setCornerRadius(30);
    avatarImageView_->layer()->setBorderWidth(2);
    avatarImageView_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    avatarImageView_->setClipsToBounds(true);
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    nameLabel_ = New<UILabel>();
    nameLabel_->setTextColor(UIColor::blackColor());
    nameLabel_->setFont(UIFont::systemFontOfSize(20));
    infoLabe_ = New<UILabel>();
    infoLabe_->setTextColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
    infoLabe_->setFont(UIFont::systemFontOfSize(15));
    addSubview(avatarImageView_);
    // Added after the avatar so that it is drawn on top, and as a sibling so that the avatar's
    // clipping doesn't cut it.
    addSubview(vImageView_);
    addSubview(nameLabel_);
    addSubview(infoLabe_);
    auto self = selfRef<OVGiftHeaderView>();
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(self);
        make.size().equalTo(CGSize{60, 60});
    });
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(avatarImageView_);
        make.size().equalTo(CGSize{25, 25});
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(avatarImageView_);
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
        // An upper bound, not a fixed edge: a short name keeps its own width and a long one stops
        // 10 points before the right side.
        make.right().lessThanOrEqualTo(-10);
        make.height().equalTo(30);
    });
    makeConstraints(infoLabe_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(avatarImageView_);
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
        make.right().lessThanOrEqualTo(self);
        // Name and info are 30 points each, one from the avatar's top and one up to its bottom, so
        // together they fill its 60 points.
        make.height().equalTo(30);
    });
}

void OVGiftHeaderView::showVWithMedals(const std::vector<std::int64_t>& medals) {
    // Black is the colour didInit gave the name. Both views passed here are created in didInit,
    // which must have run first.
    OVPostCellAvatarSubView::showVWithMedals(vImageView_, nameLabel_, medals, UIColor::blackColor());
}
