/*
 * Builds a profile header row once in setupLayout and refills it through setAvatar. The picture
 * anchors the row: the name hangs off its right edge and the gender icon off the name, so the icon
 * moves with the length of the name. setAvatar writes to views that setupLayout creates, so the
 * layout has to come first.
 */
#include "gamedata/record/cells/OVNormalGameInfoCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVNormalGameInfoCell::setupLayout() {
    auto content = contentView();
    // A missing image leaves the background view empty instead of being dereferenced.
    const auto back = UIImage_Orvyn::ovImageNamed("personal_profileBack");
    auto background = New<UIImageView>(back ? back->stretchableImageWithLeftCapWidth(1, 1) : nullptr);
    content->addSubview(background);
    const auto cell = selfRef<UIView>();
    makeConstraints(background, [&](ConstraintMaker& make) { make.edges().equalTo(cell); });

    avatar_ = New<UIImageView>();
    // Half of the 60-point side, which together with the clipping below makes the picture a
    // circle.
    avatar_->layer()->setCornerRadius(30);
    avatar_->layer()->setBorderWidth(2);
    avatar_->layer()->setBorderColor(UIColor::whiteColor());
    avatar_->setClipsToBounds(true);
    name_ = New<UILabel>();
    name_->setTextColor(UIColor::whiteColor());
    name_->setFont(UIFont::systemFontOfSize(18));
    gender_ = New<UIImageView>();
    content->addSubview(avatar_);
    content->addSubview(name_);
    content->addSubview(gender_);
    makeConstraints(avatar_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.size().equalTo(CGSize{60, 60});
        make.centerY().equalTo(content);
    });
    makeConstraints(name_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatar_->layoutRight()).offset(15);
        make.centerY().equalTo(avatar_);
        // The cap stops a long name from pushing the gender icon, which is tied to its right edge,
        // out of the row.
        make.width().lessThanOrEqualTo(180);
    });
    makeConstraints(gender_, [&](ConstraintMaker& make) {
        make.left().equalTo(name_->layoutRight()).offset(10);
        make.centerY().equalTo(avatar_);
    });
}

void OVNormalGameInfoCell::setAvatar(const std::string& avatarUrl, const std::string& name, std::int64_t gender) {
    UIImageView_WebCache::setImageWithURL(avatar_, avatarUrl, UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    name_->setText(name);
    if (gender == 2) gender_->setImage(UIImage_Orvyn::ovImageNamed("tweet_woman"));
    else if (gender == 1) gender_->setImage(UIImage_Orvyn::ovImageNamed("tweet_man"));
    else gender_->setImage(nullptr);
}
