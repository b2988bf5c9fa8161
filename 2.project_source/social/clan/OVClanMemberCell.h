#pragma once
// One team member: avatar, name and description (member page and the data
// tab's preview).
#include "base/OVBaseCell.h"

class OVBattleMemberModel;
class UIImageView;
class UILabel;

class OVClanMemberCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    void displayData(const Ref<OVBattleMemberModel>& member);
    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& descLabel() const { return descLabel_; }

protected:
    void setupLayout() override;

private:
    Ref<UIImageView> avatarImageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> descLabel_;
};
