/*
 * Lays out a member row as a white card inside the cell, with nearly everything placed relative to
 * the card, the avatar or the name. Three captions stack under the name, each with a value label
 * to its right, and the button in the card's upper right corner runs the block set by the owner.
 * The build order matters: a view must exist and sit in the card before another one is constrained
 * to it.
 */
#include "social/corps/OVCorpsMembersCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVCorpsMembersCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) {
        // The card stops 6 points short of each side and 5 below the cell's top but touches its
        // bottom, so stacked rows show a single 5-point gap between cards.
        make.left().equalTo(content).offset(6);
        make.right().equalTo(content).offset(-6);
        make.top().equalTo(content).offset(5);
        make.bottom().equalTo(content);
    });
    avatarView_ = New<UIImageView>();
    // Half of the 44-point side, which together with clipping gives a round avatar.
    avatarView_->layer()->setCornerRadius(22);
    avatarView_->setClipsToBounds(true);
    backView_->addSubview(avatarView_);
    makeConstraints(avatarView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{44, 44});
        make.top().equalTo(backView_).offset(9);
        make.left().equalTo(backView_).offset(12);
    });
    starView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_leader"));
    backView_->addSubview(starView_);
    makeConstraints(starView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{13, 13});
        // Puts the star on the avatar's rim at the lower right: 15.5 across and 15.5 down is about
        // 21.9 from the centre, next to the radius of 22.
        make.centerX().equalTo(avatarView_).offset(15.5);
        make.centerY().equalTo(avatarView_).offset(15.5);
    });
    nameLabel_ = New<UILabel>();
    UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(nameLabel_, 16), "000000");
    backView_->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(backView_).offset(16);
        // The text column starts 71 points into the card: 12 of margin, 44 of avatar and 15 of
        // space. The captions below take their left edge from this label.
        make.left().equalTo(avatarView_->layoutRight()).offset(15);
    });
    // `above` is the view the next caption hangs from. The first hangs 13 points under the name,
    // and each later one 10 points under the caption before it.
    Ref<UIView> above = nameLabel_;
    int gap = 13;
    for (const char* title : {"角色ID:", "游戏大区:", "等级分:"}) {
        auto label = New<UILabel>();
        label->setText(title);
        UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(label, 14), "666666");
        backView_->addSubview(label);
        makeConstraints(label, [&](ConstraintMaker& make) {
            make.left().equalTo(nameLabel_);
            make.top().equalTo(above->layoutBottom()).offset(gap);
        });
        auto info = New<UILabel>();
        UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(info, 14), "333333");
        backView_->addSubview(info);
        makeConstraints(info, [&](ConstraintMaker& make) {
            // The value follows its own caption's right edge, so the values do not line up in a
            // column when captions differ in width.
            make.left().equalTo(label->layoutRight()).offset(10);
            make.centerY().equalTo(label);
        });
        above = label;
        gap = 10;
    }
    moreInfoBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    moreInfoBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIControlStateNormal);
    moreInfoBtn_->setBackgroundColor(UIColor::clearColor());
    // The button has an image and no title, so this label is what VoiceOver reads out.
    moreInfoBtn_->setAccessibilityLabel("队员操作");
    Weak<OVCorpsMembersCell> weak = weakSelf<OVCorpsMembersCell>();
    // No target object is given; the closure finds the row through its own weak reference, which
    // also keeps the row and its button from holding each other.
    moreInfoBtn_->addTarget(
        Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
            if (auto cell = weak.lock()) cell->moreClick();
        },
        UIControlEventTouchUpInside);
    backView_->addSubview(moreInfoBtn_);
    makeConstraints(moreInfoBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{44, 44});
        make.top().equalTo(backView_).offset(2);
        make.right().equalTo(backView_).offset(-15);
    });
}

void OVCorpsMembersCell::moreClick() {
    // Without a block set, a tap does nothing.
    if (clickMoreBlock_) clickMoreBlock_();
}
