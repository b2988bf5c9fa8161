#pragma once
// The participants summary of a match detail: "%ld人正在参与" and up to six
// round avatars spread evenly across the row.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportMatchJoinUserModel;
class UIImageView;
class UILabel;

class OVEsportMatchEnjionPersonCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    static constexpr std::int64_t kAvatarTagBase = 600;
    static constexpr CGFloat kAvatarSide = 40;

    static std::string cellReuseIdentifier() { return "OVEsportMatchEnjionPersonCell"; }
    static float cellHeight() { return 85; }
    // The gap left of each of six avatars on a screen `width` wide.
    static CGFloat avatarSpacing(CGFloat width) { return (width - 6 * kAvatarSide) / 7; }

    void setMemberNum(std::int64_t count);
    const std::vector<Ref<OVEsportMatchJoinUserModel>>& members() const { return members_; }
    void setMembers(const std::vector<Ref<OVEsportMatchJoinUserModel>>& members);
    std::function<void(const Ref<OVEsportMatchJoinUserModel>&)> memberClick;
    void setMemberClick(std::function<void(const Ref<OVEsportMatchJoinUserModel>&)> block) {
        memberClick = std::move(block);
    }
    void avatarClick(std::int64_t tag);

    const Ref<UILabel>& memberNumLabel() const { return memberNumLabel_; }
    const Ref<UIView>& membersView() const { return membersView_; }

    void setupLayout() override;

private:
    void refreshMembersView();

    std::vector<Ref<OVEsportMatchJoinUserModel>> members_;
    Ref<UILabel> memberNumLabel_;
    Ref<UIView> membersView_;
    Ref<UIImageView> topLine_;
    Ref<UIImageView> arrow_;
};
