#pragma once
// The first row of the ability and PVE pages: the viewed user's avatar, name
// and sex icon on the profile background.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVNormalGameInfoCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setupLayout() override;
    // gender: 1 "tweet_man", 2 "tweet_woman", anything else no icon.
    void setAvatar(const std::string& avatarUrl, const std::string& name, std::int64_t gender);

    const Ref<UIImageView>& avatar() const { return avatar_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UIImageView>& gender() const { return gender_; }

private:
    Ref<UIImageView> avatar_;
    Ref<UILabel> name_;
    Ref<UIImageView> gender_;
};
