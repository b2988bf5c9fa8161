/*
 * Shows a headcount above a row of member avatars and reports which member was tapped.
 * setMembers() keeps the list and refills the row, handing over one picture and a tag range; a tap
 * returns as a tag that avatarClick() turns back into a position in the same list. The headcount
 * is set separately and is not derived from that list. Both setters need the views made by
 * setupLayout().
 */
#include "esports/amateur/OVEsportMatchEnjionPersonCell.h"

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchEnjionPersonCell);

namespace S = OVEsportAmateurStyle;

void OVEsportMatchEnjionPersonCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    memberNumLabel_ = S::label("0x333333", 14);
    membersView_ = New<UIView>();
    topLine_ = S::line("0x999999");
    arrow_ = New<UIImageView>(S::detailArrow());
    contentView()->addSubview(memberNumLabel_);
    contentView()->addSubview(membersView_);
    contentView()->addSubview(topLine_);
    contentView()->addSubview(arrow_);
    makeConstraints(memberNumLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(contentView());
        make.top().equalTo(10);
    });
    makeConstraints(membersView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(contentView());
        make.top().equalTo(memberNumLabel_->layoutBottom()).offset(10);
        make.height().equalTo(kAvatarSide);
    });
    makeConstraints(topLine_, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(contentView());
        make.height().equalTo(0.5);
    });
    makeConstraints(arrow_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(memberNumLabel_);
        make.right().equalTo(-20);
    });
}

// The number is shown as given, so it can be larger than the number of avatars.
void OVEsportMatchEnjionPersonCell::setMemberNum(std::int64_t count) {
    memberNumLabel_->setText(std::to_string(count) + "人正在参与");
}

void OVEsportMatchEnjionPersonCell::setMembers(const std::vector<Ref<OVEsportMatchJoinUserModel>>& members) {
    members_ = members;
    refreshMembersView();
}

void OVEsportMatchEnjionPersonCell::refreshMembersView() {
    // Sized for six avatars and seven gaps: on a screen 380 wide, (380 - 6 * 40) / 7 = 20. The gap
    // stays the same with fewer members, so they line up from the left.
    const CGFloat spacing = avatarSpacing(S::screenWidth());
    std::vector<std::string> pictures;
    // A missing member or user still adds an empty entry; skipping it would shift later pictures
    // against members_ and a tap would report the wrong member.
    for (const auto& member : members_) pictures.push_back(member && member->user ? member->user->avatar : "");
    // The tap handler holds the cell weakly, so it does not keep the cell alive and does nothing
    // once the cell is gone.
    Weak<OVEsportMatchEnjionPersonCell> weak = weakSelf<OVEsportMatchEnjionPersonCell>();
    S::fillAvatarRow(
        membersView_, pictures, kAvatarSide, kAvatarTagBase,
        [weak](std::int64_t tag) {
            if (auto self = weak.lock()) self->avatarClick(tag);
        },
        [&](const Ref<UIImageView>& avatar, const Ref<UIView>& previous, std::size_t) {
            makeConstraints(avatar, [&](ConstraintMaker& make) {
                make.top().equalTo(membersView_);
                make.size().equalTo(CGSize{kAvatarSide, kAvatarSide});
                // Each avatar hangs on the one before it; the first has none and starts from the
                // row's left edge.
                if (previous) {
                    make.left().equalTo(previous->layoutRight()).offset(spacing);
                } else {
                    make.left().equalTo(membersView_).offset(spacing);
                }
            });
        });
}

void OVEsportMatchEnjionPersonCell::avatarClick(std::int64_t tag) {
    // Undoes the tag offset: tag 602 is index 2.
    const std::int64_t index = tag - kAvatarTagBase;
    // The lower bound is tested before the cast, as a negative index would become a huge unsigned
    // one. Tags outside the current list and taps without a handler are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= members_.size() || !memberClick) return;
    memberClick(members_[static_cast<std::size_t>(index)]);
}
