/*
 * Lays out one table row with five pictures and switches three of them by the bits of a reward
 * number. setupLayout creates the image views and their constraints, so it has to run before
 * setReward, which dereferences them. The left picture and the rank picture start without an
 * image, and setReward leaves their images alone.
 */
#include "gamedata/browser/pve/OVGameRaidHonorRewardCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"

void OVGameRaidHonorRewardCell::setupLayout() {
    const auto& content = contentView();
    leftImgView_ = New<UIImageView>();
    centerImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("battle_badge"));
    honorImgView_ = New<UIImageView>();
    rightImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("battle_reward1"));
    right1ImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("battle_reward2"));
    content->addSubview(leftImgView_);
    content->addSubview(centerImgView_);
    // The rank picture is a child of the badge, so hiding the badge hides it too.
    centerImgView_->addSubview(honorImgView_);
    content->addSubview(rightImgView_);
    content->addSubview(right1ImgView_);
    makeConstraints(leftImgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(10);
        make.centerY().equalTo(content);
        make.width().equalTo(93);
        make.height().lessThanOrEqualTo(27);
    });
    makeConstraints(centerImgView_, [&](ConstraintMaker& make) {
        make.center().equalTo(content);
        make.size().equalTo(CGSize{40, 46});
    });
    makeConstraints(honorImgView_, [&](ConstraintMaker& make) { make.center().equalTo(centerImgView_); });
    makeConstraints(right1ImgView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.size().equalTo(CGSize{35, 35});
        make.right().equalTo(content).offset(-20);
    });
    // Hangs on the left edge of the second reward, which keeps its frame while hidden, so the
    // first reward does not move: its right edge stays 20 + 35 + 10 = 65 points from the row's
    // right edge.
    makeConstraints(rightImgView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.size().equalTo(CGSize{35, 35});
        make.right().equalTo(right1ImgView_->layoutLeft()).offset(-10);
    });
}

// Each bit is tested on its own: 5 is 4 + 1, so the badge and the second reward show and the first
// is hidden; 0 hides all three.
void OVGameRaidHonorRewardCell::setReward(std::int64_t reward) {
    centerImgView_->setHidden((reward & kBadgeBit) == 0);
    rightImgView_->setHidden((reward & kFirstRewardBit) == 0);
    right1ImgView_->setHidden((reward & kSecondRewardBit) == 0);
}
