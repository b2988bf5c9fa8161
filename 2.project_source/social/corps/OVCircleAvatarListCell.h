#pragma once
// One round member avatar of a team row's strip; the leader's has a gold
// ring and a star.
#include <cstdint>

#include "uikit/UICollectionViewCell.h"

class OVEsportUserModel;
class UIImageView;

class OVCircleAvatarListCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;

    void setUserInfo(const Ref<OVEsportUserModel>& user, std::int64_t leaderUid);

    const Ref<OVEsportUserModel>& user() const { return user_; }
    const Ref<UIImageView>& avatarView() const { return avatarView_; }
    const Ref<UIImageView>& starView() const { return starView_; }

protected:
    void didInit() override;

private:
    Ref<OVEsportUserModel> user_;
    Ref<UIImageView> avatarView_;
    Ref<UIImageView> starView_;
};
