#pragma once
// The viewer's team in a match: name, enrolment status picture and a
// sideways-scrolling row of member avatars, the leader first with a badge.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportMatchMyJoinClanModelDataRsp;
class OVEsportTeamMemberModel;
class UIImageView;
class UILabel;
class UIScrollView;

class OVEsportMatchMyClanCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    static constexpr std::int64_t kAvatarTagBase = 600;
    static constexpr CGFloat kAvatarSide = 40;
    static constexpr CGFloat kAvatarGap = 5;

    static std::string cellReuseIdentifier() { return "OVEsportMatchMyClanCell"; }
    static float cellHeight() { return 110; }
    // The status picture of an approval: 0 under review, 1 accepted, 2
    // refused; empty for any other value.
    static std::string statusImageName(std::int64_t approve);

    void showMyClan(const Ref<OVEsportMatchMyJoinClanModelDataRsp>& myClan);
    // The members in display order: the leader (when found) first.
    const std::vector<Ref<OVEsportTeamMemberModel>>& members() const { return members_; }
    bool leaderFound() const { return leaderFound_; }
    std::function<void(const Ref<OVEsportTeamMemberModel>&)> memberClick;
    void setMemberClick(std::function<void(const Ref<OVEsportTeamMemberModel>&)> block) {
        memberClick = std::move(block);
    }
    void avatarClick(std::int64_t tag);

    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UIImageView>& statuImageView() const { return statuImageView_; }
    const Ref<UIScrollView>& memberScollView() const { return memberScollView_; }
    const Ref<UIView>& memberView() const { return memberView_; }

    void setupLayout() override;

private:
    Ref<UILabel> nameCaption_;
    Ref<UILabel> nameLabel_;
    Ref<UIImageView> statuImageView_;
    Ref<UILabel> membersCaption_;
    Ref<UIScrollView> memberScollView_;
    Ref<UIView> memberView_;
    std::vector<Ref<OVEsportTeamMemberModel>> members_;
    bool leaderFound_ = false;
};
