/*
 * Declares the invitation row and the interface it reports taps through. The row does not act on a
 * tap itself: it passes itself to the delegate, which finds the matching record and decides what
 * happens.
 */
#pragma once
// One invitation to join a team: a white card with the inviting player's
// avatar, name and time, "邀请您加入 <team>", and the buttons "拒绝"/"同意".
#include "base/OVBaseCell.h"

class OVCropsInviteMeCell;
class OVEsportTeamInviteMeModel;
class OVEsportUserModel;
class UIButton;
class UIImageView;
class UILabel;

// The bodies are empty, so a receiver overrides just the events it needs. The cell argument tells
// it which row was touched.
class OVCropsInviteMeCellDelegate {
public:
    virtual ~OVCropsInviteMeCellDelegate() = default;
    virtual void appleyCellDidSelectAvatar(OVCropsInviteMeCell&) {}
    virtual void appleyCellDidSelectTeam(OVCropsInviteMeCell&) {}
    virtual void appleyCellDidSelectAgree(OVCropsInviteMeCell&) {}
    virtual void appleyCellDidSelectRefuse(OVCropsInviteMeCell&) {}
};

class OVCropsInviteMeCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    // Gives null once the receiver is gone, so callers must test the result.
    Ref<OVCropsInviteMeCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVCropsInviteMeCellDelegate> delegate) { delegate_ = std::move(delegate); }

    // Also fills in the player through setApplyJoinUserData, so one call is enough for a complete
    // row.
    void setApplyJoinData(const Ref<OVEsportTeamInviteMeModel>& record);
    void setApplyJoinUserData(const Ref<OVEsportUserModel>& user);

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UIImageView>& avatarView() const { return avatarView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& info() const { return info_; }
    const Ref<UIButton>& agreeBtn() const { return agreeBtn_; }
    const Ref<UIButton>& refuseBtn() const { return refuseBtn_; }

    void setupLayout() override;

private:
    // Weak, because the screen that shows the rows is itself the delegate and a strong reference
    // could keep it alive.
    Weak<OVCropsInviteMeCellDelegate> delegate_;
    Ref<UIView> backView_;
    Ref<UIImageView> avatarView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> info_;
    Ref<UIButton> agreeBtn_;
    Ref<UIButton> refuseBtn_;
};
