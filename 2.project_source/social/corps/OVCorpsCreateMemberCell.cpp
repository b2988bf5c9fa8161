/*
 * Builds the fixed look of the row in one pass, where order matters: the avatar hangs under the
 * title, and the leader mark and delete button then line up with the avatar.
 */
#include "social/corps/OVCorpsCreateMemberCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVCorpsCreateMemberCell::setupLayout() {
    hidenBottomLine(false);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    auto tip = New<UILabel>();
    tip->setText("战队成员");
    content->addSubview(tip);
    makeConstraints(tip, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.top().equalTo(content).offset(15);
    });
    iconView_ = New<UIImageView>();
    // Half of the 40-point side, so with clipping on the square image shows as a circle; size and
    // radius must change together.
    iconView_->layer()->setCornerRadius(20);
    iconView_->setClipsToBounds(true);
    content->addSubview(iconView_);
    makeConstraints(iconView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{40, 40});
        make.left().equalTo(content).offset(15);
        make.top().equalTo(tip->layoutBottom()).offset(10);
    });
    // The mark is a sibling of the avatar, because as its subview it would be cut by the clipping.
    auto star = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_leader"));
    content->addSubview(star);
    makeConstraints(star, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{13, 13});
        // The mark's edge reaches 15.5 + 6.5 = 22 from the avatar's centre, 2 points beyond its
        // 20-point half side.
        make.centerX().equalTo(iconView_).offset(15.5);
        make.centerY().equalTo(iconView_).offset(15.5);
    });
    deleteBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    deleteBtn_->setTitle("删除", UIControlStateNormal);
    deleteBtn_->setTitleColor(UIColor_HexString::colorWithHexString("666666"), UIControlStateNormal);
    content->addSubview(deleteBtn_);
    makeConstraints(deleteBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{60, 24});
        make.right().equalTo(content).offset(-15);
        make.centerY().equalTo(iconView_);
    });
}
