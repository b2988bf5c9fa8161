#pragma once
// The standard user row of follow and fans lists: a round avatar with a
// verified badge, the name coloured by medal, the medal icons, the signature,
// and at the right a follow-state image that takes taps.
//
// A reused row never shows the previous user: every setModel rewrites the
// texts, avatar, medals, badge, name colour and follow image; a follow state
// outside the known ones shows no follow image.
#include <cstdint>
#include <vector>

#include "base/OVBaseCell.h"
#include "medal/OVBaseDefaultCellDelegate.h"

class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVBaseDefaultCell : public OVBaseCell {
public:
    // What the row shows at the right for a follow state.
    enum class FollowState { None, NotFollowing, Following, Mutual };
    static constexpr const char* kAvatarPlaceholder = "personal_default_profile";

    using OVBaseCell::OVBaseCell;

    void setDelegate(Weak<OVBaseDefaultCellDelegate> delegate) { delegate_ = std::move(delegate); }

    // A follow-list or fans-list user; any other object leaves the row's
    // content as it was.
    void setModel(const Ref<NSObject>& model) { setModel(model, false); }
    // isOther: the row of the signed-in user, who has nothing to follow.
    void setModel(const Ref<NSObject>& model, bool isOther);
    void showVWithMedals(const std::vector<std::int64_t>& medalIds);
    void eachImgTap();

    FollowState followState() const { return followState_; }
    // The name of the follow image shown; empty when none.
    static const char* followImageName(FollowState state);

    Ref<UIImageView> imgView() const { return imgView_; }
    Ref<UIImageView> vImageView() const { return vImageView_; }
    Ref<UILabel> titleLabel() const { return titleLabel_; }
    Ref<OVUserMedalsView> medalsView() const { return medalsView_; }
    Ref<UILabel> detailMsg() const { return detailMsg_; }
    Ref<UIImageView> eachImg() const { return eachImg_; }

    void setupLayout() override;

private:
    void showFollowState(FollowState state);
    void remakeSignatureConstraints(bool toRightEdge);

    Weak<OVBaseDefaultCellDelegate> delegate_;
    Ref<UIImageView> imgView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> titleLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UILabel> detailMsg_;
    Ref<UIImageView> eachImg_;
    FollowState followState_ = FollowState::None;
};
