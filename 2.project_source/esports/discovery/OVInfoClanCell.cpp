/*
 * Builds the views of one club cell on first use and fills them from a club model. Initialization
 * adds the views through their getters and then lays them out through the fields, which are set
 * only once the getters have run. Because cells are reused, displaying a club sets the badge
 * picture, the visibility of its text and the tint flag together on every path, so nothing of the
 * former club's badge shows through.
 */
#include "esports/discovery/OVInfoClanCell.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVBattleModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// The views are added before any constraint is made, since a constraint between two views needs
// them in one hierarchy.
void OVInfoClanCell::didInit() {
    UICollectionViewCell::didInit();
    const auto& content = contentView();
    content->addSubview(avatarImageView());
    content->addSubview(followImageView());
    content->addSubview(logoLabel());
    content->addSubview(nameLabel());
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(content);
        make.size().equalTo(CGSize{46, 46});
    });
    // The badge overlaps the avatar's lower edge: with the avatar ending at 46, the badge runs
    // from 38 to 51.
    makeConstraints(followImageView_, [&](ConstraintMaker& make) {
        make.right().equalTo(content);
        make.bottom().equalTo(avatarImageView_->layoutBottom()).offset(5);
        make.size().equalTo(CGSize{30, 13});
    });
    makeConstraints(logoLabel_, [&](ConstraintMaker& make) { make.edges().equalTo(followImageView_); });
    // The name reaches 10 points past the cell on both sides. In the strip's 45 point items it is
    // 65 wide, and with 20 points between items neighbouring names just meet without overlapping.
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.height().equalTo(15);
        make.bottom().equalTo(content);
        make.left().equalTo(content).offset(-10);
        make.right().equalTo(content).offset(10);
    });
}

const Ref<UIImageView>& OVInfoClanCell::avatarImageView() {
    if (!avatarImageView_) {
        avatarImageView_ = New<UIImageView>();
        // Half of the 46 point side gives a circle; masksToBounds is what clips the picture to it.
        avatarImageView_->layer()->setCornerRadius(23);
        avatarImageView_->layer()->setMasksToBounds(true);
    }
    return avatarImageView_;
}

const Ref<UIImageView>& OVInfoClanCell::followImageView() {
    if (!followImageView_) followImageView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed(kRecommendImage));
    return followImageView_;
}

const Ref<UILabel>& OVInfoClanCell::logoLabel() {
    if (!logoLabel_) {
        logoLabel_ = New<UILabel>();
        logoLabel_->setFont(UIFont::systemFontOfSize(10));
        logoLabel_->setTextColor(UIColor::whiteColor());
        logoLabel_->setTextAlignment(NSTextAlignment::Center);
    }
    return logoLabel_;
}

const Ref<UILabel>& OVInfoClanCell::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = New<UILabel>();
        nameLabel_->setFont(UIFont::systemFontOfSize(10));
        nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
        nameLabel_->setTextAlignment(NSTextAlignment::Center);
    }
    return nameLabel_;
}

void OVInfoClanCell::displayData(const Ref<OVBattleModel>& club) {
    // A null club changes nothing: the cell keeps what it showed before.
    if (!club) return;
    UIImageView_WebCache::setImageWithURL(avatarImageView(), club->icon,
                                          UIImage_OVTinted::createImageWithColor(
                                              UIColor_HexString::colorWithHexString("0xefefef")));
    nameLabel()->setText(club->name);
    setAccessibilityLabel(club->name);
    setAccessibilityIdentifier("clan-" + std::to_string(club->uid));
    // A followed club returns early. The label keeps its old text but is hidden, so the unfollowed
    // path below must show it again.
    if (club->is_follow) {
        followImageView()->setImage(UIImage_Orvyn::ovImageNamed(kFollowImage));
        logoLabel()->setHidden(true);
        badgeTinted_ = false;
        return;
    }
    const auto recommend = UIImage_Orvyn::ovImageNamed(kRecommendImage);
    // Colour parts run from 0 to 1. The 255.0 matters, as 41 / 255 in integers would be 0.
    followImageView()->setImage(
        UIImage_OVTinted::tintedImageWithColor(recommend, UIColor::colorWithRed(41 / 255.0, 123 / 255.0, 177 / 255.0, 1)));
    badgeTinted_ = true;
    logoLabel()->setHidden(false);
    // The tint is already applied here, so a club without a badge text shows "推荐" on the tinted
    // picture and is done.
    if (club->logo.empty()) {
        logoLabel()->setText("推荐");
        return;
    }
    logoLabel()->setText(club->logo);
    // "官方" swaps the plain picture back in and clears the flag; other texts keep the tint.
    if (club->logo == "官方") {
        followImageView()->setImage(recommend);
        badgeTinted_ = false;
    }
}
