#pragma once
// One club of the club strip: round avatar, badge picture with its text
// (the club's own badge, "官方" untinted, "推荐" when it has none; a followed
// club shows the follow badge without text) and the name.
#include "uikit/UICollectionViewCell.h"

class OVBattleModel;
class UIImageView;
class UILabel;

class OVInfoClanCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;

    static constexpr const char* kRecommendImage = "info_clan_header_recommend.png";
    static constexpr const char* kFollowImage = "info_clan_header_follow.png";

    const Ref<UIImageView>& avatarImageView();
    const Ref<UIImageView>& followImageView();
    const Ref<UILabel>& logoLabel();
    const Ref<UILabel>& nameLabel();
    // Whether the badge picture is the tinted one.
    bool badgeTinted() const { return badgeTinted_; }

    void displayData(const Ref<OVBattleModel>& club);

protected:
    void didInit() override;

private:
    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> followImageView_;
    Ref<UILabel> logoLabel_;
    Ref<UILabel> nameLabel_;
    bool badgeTinted_ = false;
};
