/*
 * Lays out the team block once in setupLayout and refills it in showMyClan each time the cell is
 * given a team. The members are first put in display order in members_, and the avatars are then
 * built from that list, so an avatar's position is also its member's index. A tap travels back the
 * same way: avatarClick turns the tag into an index and passes the member to memberClick. Anything
 * that changes the order has to keep avatars and members_ in step.
 */
#include "esports/amateur/OVEsportMatchMyClanCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/ValueAccess.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

OV_REGISTER_CLASS(OVEsportMatchMyClanCell);

namespace S = OVEsportAmateurStyle;

// An empty name is a valid answer and makes showMyClan clear the picture.
std::string OVEsportMatchMyClanCell::statusImageName(std::int64_t approve) {
    switch (approve) {
        case 0: return "match_statu_enroll_reviewing";
        case 1: return "match_statu_enroll_succeed";
        case 2: return "match_statu_enroll_failled";
        default: return {};
    }
}

void OVEsportMatchMyClanCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    nameCaption_ = S::label("0x333333", 14);
    nameCaption_->setText("战队名称：");
    nameLabel_ = S::label("0x000000", 14);
    statuImageView_ = New<UIImageView>();
    membersCaption_ = S::label("0x333333", 14);
    membersCaption_->setText("我的战队成员：");
    memberScollView_ = New<UIScrollView>();
    memberScollView_->setShowsHorizontalScrollIndicator(false);
    memberView_ = New<UIView>();
    // The avatars go into this inner view, not straight into the scroll view, so that one view can
    // take its width from them.
    memberScollView_->addSubview(memberView_);
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             nameCaption_, nameLabel_, statuImageView_, membersCaption_, memberScollView_}) {
        contentView()->addSubview(view);
    }
    makeConstraints(nameCaption_, [&](ConstraintMaker& make) { make.top().left().equalTo(10); });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(10);
        make.left().equalTo(nameCaption_->layoutRight());
    });
    makeConstraints(statuImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(8);
        make.left().equalTo(nameLabel_->layoutRight()).offset(30);
        // Only an upper limit: the picture follows the end of the name but must not run past the
        // right edge of the cell.
        make.right().lessThanOrEqualTo(0);
    });
    makeConstraints(membersCaption_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.top().equalTo(nameCaption_->layoutBottom()).offset(10);
    });
    makeConstraints(memberScollView_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.right().equalTo(-10);
        make.top().equalTo(membersCaption_->layoutBottom()).offset(5);
        make.height().equalTo(kAvatarSide);
    });
    makeConstraints(memberView_, [&](ConstraintMaker& make) {
        // As wide as its avatars, which gives the row its scrolling width.
        make.left().top().equalTo(memberScollView_);
        make.height().equalTo(memberScollView_);
    });
}

// Accepts null for the whole model or its team: the name, picture and avatar row then come out
// empty, so nothing of an earlier team stays in a reused cell.
void OVEsportMatchMyClanCell::showMyClan(const Ref<OVEsportMatchMyJoinClanModelDataRsp>& myClan) {
    const Ref<OVEsportTeamModel> team = myClan ? myClan->team : nullptr;
    nameLabel_->setText(team ? team->name : std::string());
    // -1 is not an approval value, so a missing model ends in the default case and shows no
    // picture.
    const std::string status = statusImageName(myClan ? myClan->approve : -1);
    statuImageView_->setImage(status.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(status));

    members_.clear();
    leaderFound_ = false;
    // Stays empty without a team or when the leader is not an object; the loop below then moves
    // nobody to the front.
    const std::string leaderId = team && team->leader.is_object() ? stringForKey(team->leader, "id") : std::string();
    if (team) {
        for (const auto& member : team->members) {
            if (!member) continue;
            // The first member with the leader's id goes to the front and the rest keep their
            // order: A, B, C with leader C becomes C, A, B. Once the leader is found, a second
            // entry with the same id is treated as an ordinary member.
            if (!leaderFound_ && !leaderId.empty() && member->memberId == leaderId) {
                members_.insert(members_.begin(), member);
                leaderFound_ = true;
            } else {
                members_.push_back(member);
            }
        }
    }

    std::vector<std::string> pictures;
    // One picture per member, in the same order, so index i below means the same person in both
    // lists.
    for (const auto& member : members_) pictures.push_back(member->avatar);
    Weak<OVEsportMatchMyClanCell> weak = weakSelf<OVEsportMatchMyClanCell>();
    S::fillAvatarRow(
        memberView_, pictures, kAvatarSide, kAvatarTagBase,
        [weak](std::int64_t tag) {
            if (auto self = weak.lock()) self->avatarClick(tag);
        },
        [&](const Ref<UIImageView>& avatar, const Ref<UIView>& previous, std::size_t i) {
            const bool last = i + 1 == members_.size();
            makeConstraints(avatar, [&](ConstraintMaker& make) {
                make.top().bottom().equalTo(memberView_);
                make.size().equalTo(CGSize{kAvatarSide, kAvatarSide});
                if (previous) {
                    make.left().equalTo(previous->layoutRight()).offset(kAvatarGap);
                } else {
                    make.left().equalTo(memberView_);
                }
                // Tying the last avatar to the right edge closes the chain from left to right and
                // gives memberView_ its width.
                if (last) make.right().equalTo(memberView_);
            });
            // Only a leader found among the members gets the ring and the badge.
            if (i != 0 || !leaderFound_) return;
            avatar->layer()->setBorderWidth(1.5);
            avatar->layer()->setBorderColor(S::color("0xf0d047"));
            auto badge = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_leader"));
            memberView_->addSubview(badge);
            makeConstraints(badge, [&](ConstraintMaker& make) {
                make.right().equalTo(avatar->layoutRight());
                make.bottom().equalTo(avatar->layoutBottom());
            });
        });
    // Gaps lie only between avatars, so one is taken off: 3 members give 3 * 45 - 5 = 130. The
    // empty case is separate because the formula would give -5.
    const CGFloat width = members_.empty() ? 0
                                           : static_cast<CGFloat>(members_.size()) * (kAvatarSide + kAvatarGap) -
                                                 kAvatarGap;
    memberScollView_->setContentSize(CGSize{width, kAvatarSide});
}

// Tag 602 means index 2. Tags below the base or past the last member are ignored, as is a tap
// while no handler is set.
void OVEsportMatchMyClanCell::avatarClick(std::int64_t tag) {
    const std::int64_t index = tag - kAvatarTagBase;
    if (index < 0 || static_cast<std::size_t>(index) >= members_.size() || !memberClick) return;
    memberClick(members_[static_cast<std::size_t>(index)]);
}
