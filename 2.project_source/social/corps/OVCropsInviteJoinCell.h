#pragma once
// A user row with the button "邀请组队": the default user row in its other
// mode (no follow image, the signature in the lower half), the signature
// ending 10 points left of the button. The row only reports the tap; its
// owner sends the invitation.
#include <functional>

#include "medal/OVBaseDefaultCell.h"

class UIButton;

class OVCropsInviteJoinCell : public OVBaseDefaultCell {
public:
    using InviteBlock = std::function<void(const Ref<NSObject>&)>;

    using OVBaseDefaultCell::OVBaseDefaultCell;

    const Ref<UIButton>& inviteBtn();
    const InviteBlock& inviteBlcok() const { return inviteBlcok_; }
    void setInviteBlcok(InviteBlock block) { inviteBlcok_ = std::move(block); }

    void setModel(const Ref<NSObject>& model, bool isOther);
    void invite();

    void setupLayout() override;

private:
    Ref<UIButton> inviteBtn_;
    InviteBlock inviteBlcok_;
};
