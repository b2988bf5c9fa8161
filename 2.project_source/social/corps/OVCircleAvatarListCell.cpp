/*
 * Draws a member's picture as a circle and marks the team's leader. didInit prepares both image
 * views with the star hidden, and setUserInfo then decides the marks by comparing the user's id
 * with the leader's.
 */
#include "social/corps/OVCircleAvatarListCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/corps/OVCorpsCardKit.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

void OVCircleAvatarListCell::didInit() {
    UICollectionViewCell::didInit();
    const auto& content = contentView();
    avatarView_ = New<UIImageView>();
    // Half of the 40-point item size that the strip's layout uses, which makes the square a
    // circle; the mask is what clips the picture to it.
    avatarView_->layer()->setCornerRadius(20);
    avatarView_->layer()->setMasksToBounds(true);
    content->addSubview(avatarView_);
    makeConstraints(avatarView_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
    starView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_leader"));
    starView_->setHidden(true);
    content->addSubview(starView_);
    makeConstraints(starView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{13, 13});
        // The star's centre lies at 20 + 15.5 = 35.5, so its 13 points run from 29 to 42, 2 past
        // the item's edge.
        make.centerX().equalTo(avatarView_).offset(15.5);
        make.centerY().equalTo(avatarView_).offset(15.5);
    });
}

void OVCircleAvatarListCell::setUserInfo(const Ref<OVEsportUserModel>& user, std::int64_t leaderUid) {
    user_ = user;
    OVCorpsCardKit::showAvatar(avatarView_, user ? user->avatar : std::string());
    const bool leader = user && user->uid == leaderUid;
    // Both cases are written out because a reused item may still carry the leader's ring.
    avatarView_->layer()->setBorderWidth(leader ? 2 : 0);
    avatarView_->layer()->setBorderColor(leader ? UIColor_HexString::colorWithHexString("0xf0d047")
                                                : UIColor::clearColor());
    starView_->setHidden(!leader);
    setAccessibilityLabel(user ? user->name : std::string());
}
