#pragma once
// One administrator of a college esports circle: avatar with its badge, the
// name in its medal colour, medals, signature, contact and phone lines; or,
// for a college without one, the tip "本校暂无管理员哦~". It only shows.
#include <cstdint>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportUserModel;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVCircleAdminCell : public OVBaseCell {
public:
    static constexpr const char* kNoAdminTip = "本校暂无管理员哦~";
    static constexpr double kRowHeight = 122;

    using OVBaseCell::OVBaseCell;

    const Ref<OVEsportUserModel>& user() const { return user_; }
    void setUser(const Ref<OVEsportUserModel>& user);
    void setNullData(bool empty);
    void showMetaInfo(const std::vector<std::int64_t>& medalIds);

    const Ref<UIImageView>& avatarView() const { return avatarView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& desLabel() const { return desLabel_; }
    const Ref<UILabel>& zkLabel() const { return zkLabel_; }
    const Ref<UILabel>& phoneLabel() const { return phoneLabel_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }

protected:
    void setupLayout() override;

private:
    Ref<OVEsportUserModel> user_;
    Ref<UIImageView> avatarView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> desLabel_;
    Ref<UILabel> zkLabel_;
    Ref<UILabel> phoneLabel_;
    Ref<UILabel> tipLabel_;
    Ref<UIView> lineView_;
    Ref<OVUserMedalsView> medalsView_;
};
