#pragma once
// The older member row: avatar with the leader star, name, role id, game
// region, rating and a more button that runs its callback. Laid out only.
#include <functional>

#include "base/OVBaseCell.h"

class UIButton;
class UIImageView;
class UILabel;

class OVCorpsMembersCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    static float cellHeight() { return 120; }

    void setClickMoreBlock(std::function<void()> block) { clickMoreBlock_ = std::move(block); }
    void setClickAvatarBlock(std::function<void()> block) { clickAvatarBlock_ = std::move(block); }
    void moreClick();
    // The older row reports no avatar taps.
    void tapAvatarAction() {}
    const Ref<UIButton>& moreInfoBtn() const { return moreInfoBtn_; }

    void setupLayout() override;

private:
    std::function<void()> clickMoreBlock_;
    std::function<void()> clickAvatarBlock_;
    Ref<UIView> backView_;
    Ref<UIImageView> avatarView_;
    Ref<UIImageView> starView_;
    Ref<UILabel> nameLabel_;
    Ref<UIButton> moreInfoBtn_;
};
