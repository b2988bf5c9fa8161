/*
 * Lays out and fills a table row for a circle administrator. setupLayout creates the views once,
 * and the setters afterwards only change their content or visibility, so they need the layout to
 * exist. The three setters are independent: setUser fills avatar and texts, showMetaInfo fills the
 * badge, name colour and medals, and setNullData switches between the avatar and the tip.
 */
#include "social/circle/OVCircleAdminCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportUserModel.h"
#include "medal/OVUserMedalsView.h"
#include "social/clan/OVClanMedalMark.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
Ref<UILabel> circleAdminLine() {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(UIColor_HexString::colorWithHexString("999999"));
    return label;
}
}  // namespace

void OVCircleAdminCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(true);
    const auto& content = contentView();
    avatarView_ = New<UIImageView>();
    avatarView_->setUserInteractionEnabled(false);
    avatarView_->setImage(UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    content->addSubview(avatarView_);
    // A grey strip 10 points high along the bottom edge separates this row from the next; the base
    // cell's own bottom line is hidden above.
    lineView_ = New<UIView>();
    lineView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    content->addSubview(lineView_);
    makeConstraints(lineView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(10);
    });
    makeConstraints(avatarView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(18);
        // The shift of -5 centres the avatar in the area above the 10 point strip: in a row of 122
        // that area is 112 high, its centre is 56, and the avatar spans 21 to 91.
        make.centerY().equalTo(content).offset(-5);
        make.width().height().equalTo(70);
    });
    // The badge covers the avatar's lower right corner and stays hidden until showMetaInfo passes
    // it to the medal helper.
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    content->addSubview(vImageView_);
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(avatarView_);
        make.width().height().equalTo(19.5);
    });
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(16));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("000000"));
    content->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(15);
        make.left().equalTo(avatarView_->layoutRight()).offset(15);
    });
    medalsView_ = New<OVUserMedalsView>();
    content->addSubview(medalsView_);
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(nameLabel_);
        make.height().equalTo(14);
        make.right().equalTo(content).offset(-5);
    });
    desLabel_ = circleAdminLine();
    zkLabel_ = circleAdminLine();
    phoneLabel_ = circleAdminLine();
    // The three grey lines hang below the name in a chain: the first sits 8 points under the name,
    // the others 5 points under their predecessor. Both variables are advanced only after a line's
    // constraints are made.
    Ref<UIView> above = nameLabel_;
    double gap = 8;
    for (const auto& line : {desLabel_, zkLabel_, phoneLabel_}) {
        content->addSubview(line);
        makeConstraints(line, [&](ConstraintMaker& make) {
            make.top().equalTo(above->layoutBottom()).offset(gap);
            make.left().equalTo(avatarView_->layoutRight()).offset(15);
            make.right().equalTo(content).offset(-10);
        });
        above = line;
        gap = 5;
    }
    tipLabel_ = New<UILabel>();
    tipLabel_->setFont(UIFont::systemFontOfSize(16));
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("999999"));
    tipLabel_->setText(kNoAdminTip);
    tipLabel_->setHidden(true);
    content->addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) { make.center().equalTo(content); });
}

// A null user gives the default picture and blank texts, so a reused row does not keep the
// previous person's details.
void OVCircleAdminCell::setUser(const Ref<OVEsportUserModel>& user) {
    user_ = user;
    UIImageView_WebCache::setImageWithURL(avatarView_, user ? user->avatar : std::string(),
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    nameLabel_->setText(user ? user->name : std::string());
    desLabel_->setText(user ? user->signature : std::string());
    // A caption without its number would promise a contact that is not there.
    zkLabel_->setText(user && !user->zk.empty() ? "联系人 ZK: " + user->zk + " " : std::string());
    phoneLabel_->setText(user && !user->telephone.empty() ? "联系人电话: " + user->telephone + " " : std::string());
}

// Toggles just the tip and the avatar. Texts, badge and medals stay as they were, so an empty row
// also needs setUser with null to blank the texts.
void OVCircleAdminCell::setNullData(bool empty) {
    tipLabel_->setHidden(!empty);
    avatarView_->setHidden(empty);
}

void OVCircleAdminCell::showMetaInfo(const std::vector<std::int64_t>& medalIds) {
    // The colour handed over is the same black that setupLayout gives the name.
    OVClanMedalMark::apply(medalIds, vImageView_, nameLabel_, "0x000000");
    medalsView_->showMedals(medalIds);
}
