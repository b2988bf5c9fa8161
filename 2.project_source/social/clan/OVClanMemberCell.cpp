/*
 * Builds a member row from an avatar at the left, a one-line name beside it and a wrapping
 * description below, then fills it from a member model. The constraints run unbroken from top to
 * bottom through the name and the description, so the row's height follows the description's
 * length.
 */
#include "social/clan/OVClanMemberCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "community/model/OVBattleMemberModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVClanMemberCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    const auto& content = contentView();
    avatarImageView_ = New<UIImageView>();
    avatarImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    content->addSubview(avatarImageView_);
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.top().left().equalTo(content).offset(10);
        make.width().height().equalTo(40);
    });
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(14));
    nameLabel_->setTextColor(UIColor::blackColor());
    content->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(avatarImageView_);
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
        make.height().equalTo(25);
        // An upper bound, not an equality: a short name keeps its own width and a long one stops
        // 10 points before the edge.
        make.right().lessThanOrEqualTo(content).offset(-10);
    });
    descLabel_ = New<UILabel>();
    descLabel_->setFont(UIFont::systemFontOfSize(12));
    descLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    descLabel_->setNumberOfLines(0);
    content->addSubview(descLabel_);
    makeConstraints(descLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->layoutBottom());
        make.left().equalTo(nameLabel_);
        make.right().bottom().equalTo(content).offset(-10);
        // The minimum keeps room for the avatar when the description is empty: 10 above, 25 for
        // the name, 15 here and 10 below make 60, the same as the avatar's 40 with 10 on both
        // sides.
        make.height().greaterThanOrEqualTo(15);
    });
    // The separator lies inside the bottom margin of 10, so it adds nothing to the row's height.
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    content->addSubview(line);
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(1);
    });
}

// A null member blanks the texts and passes an empty address, so a recycled cell does not keep the
// previous member's name. The placeholder has the same grey as the avatar's background.
void OVClanMemberCell::displayData(const Ref<OVBattleMemberModel>& member) {
    UIImageView_WebCache::setImageWithURL(
        avatarImageView_, member ? member->avatar : std::string(),
        UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0xefefef")));
    nameLabel_->setText(member ? member->nickname : std::string());
    descLabel_->setText(member ? member->remark : std::string());
    setAccessibilityLabel(member ? member->nickname : std::string());
}
