/*
 * Declares the row together with the interface that receives its taps. The cell owns its views
 * through strong references and hands them out read-only, but holds the delegate weakly, so a list
 * that keeps its cells alive is not kept alive by them in return.
 */
#pragma once
// One pending application to join a team: a white card with the applicant's
// avatar, name, time, position and heroes, and the buttons "拒绝"/"同意".
#include <vector>

#include "base/OVBaseCell.h"

class OVCropsApplyCell;
class OVEsportTeamApplyJoinModel;
class OVEsportUserModel;
class UIButton;
class UIImageView;
class UILabel;

class OVCropsApplyCellDelegate {
public:
    virtual ~OVCropsApplyCellDelegate() = default;
    // The handlers have empty bodies, so a receiver overrides just the taps it cares about.
    virtual void appleyCellDidSelectAvatar(OVCropsApplyCell&) {}
    virtual void appleyCellDidSelectAgree(OVCropsApplyCell&) {}
    virtual void appleyCellDidSelectRefuse(OVCropsApplyCell&) {}
};

class OVCropsApplyCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    // Null when no delegate was set or it is gone, so callers must check; the returned strong
    // reference keeps it alive during the call.
    Ref<OVCropsApplyCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVCropsApplyCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void setApplyJoinData(const Ref<OVEsportTeamApplyJoinModel>& record);
    void setApplyJoinUserData(const Ref<OVEsportUserModel>& user);

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UIImageView>& avatarView() const { return avatarView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const std::vector<Ref<UILabel>>& titles() const { return titles_; }
    const std::vector<Ref<UILabel>>& infos() const { return infos_; }
    const Ref<UIButton>& agreeBtn() const { return agreeBtn_; }
    const Ref<UIButton>& refuseBtn() const { return refuseBtn_; }

    void setupLayout() override;

private:
    Weak<OVCropsApplyCellDelegate> delegate_;
    Ref<UIView> backView_;
    Ref<UIImageView> avatarView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> timeLabel_;
    // Grows in step with infos_ during setupLayout; both are empty before that.
    std::vector<Ref<UILabel>> titles_;
    std::vector<Ref<UILabel>> infos_;
    Ref<UIButton> agreeBtn_;
    Ref<UIButton> refuseBtn_;
};
