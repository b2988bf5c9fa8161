#pragma once
// A member of a team on a white card: round avatar (a gold ring and a star
// for the leader), name, adept position and a strip of adept heroes as the
// local game database holds them. The avatar and name, each hero and the
// more button report taps. The row's height follows its constraints.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVCropsMemberCellDelegate;
class OVEsportTeamMemberModel;
class OVHeroModel;
class UIButton;
class UICollectionView;
class UIImageView;
class UILabel;

class OVCropsMemberCell : public OVBaseCell,
                          public UICollectionViewDataSource,
                          public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kHeroCellIdentifier = "OVGameHeroCell";

    using OVBaseCell::OVBaseCell;

    void setDelegate(Weak<OVCropsMemberCellDelegate> delegate) { delegate_ = std::move(delegate); }
    void setClickAvatarBlock(std::function<void(std::uint64_t uid)> block) { clickAvatarBlock_ = std::move(block); }
    void setClickHeroBlock(std::function<void(const Ref<OVHeroModel>&)> block) { clickHeroBlock_ = std::move(block); }

    void setTeamMember(const Ref<OVEsportTeamMemberModel>& member);
    void setIsLeader(bool isLeader);
    void hideMore(bool hidden);
    void tapAvatarAction();
    void moreClick();

    const Ref<OVEsportTeamMemberModel>& memberModel() const { return memberModel_; }
    const std::vector<std::string>& heros() const { return heros_; }
    const Ref<UIImageView>& avatarView() const { return avatarView_; }
    const Ref<UIImageView>& starView() const { return starView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& adeptPositionInfo() const { return adeptPositionInfo_; }
    const Ref<UIButton>& moreInfoBtn() const { return moreInfoBtn_; }
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }

    // The hero item's side by the device class (45, 52 on class 6, 58 on 7).
    static double heroItemSide();

    void setupLayout() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

private:
    Weak<OVCropsMemberCellDelegate> delegate_;
    std::function<void(std::uint64_t)> clickAvatarBlock_;
    std::function<void(const Ref<OVHeroModel>&)> clickHeroBlock_;
    Ref<OVEsportTeamMemberModel> memberModel_;
    std::vector<std::string> heros_;
    Ref<UIView> backView_;
    Ref<UIImageView> avatarView_;
    Ref<UIImageView> starView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> adeptPosition_;
    Ref<UILabel> adeptPositionInfo_;
    Ref<UILabel> adeptHero_;
    Ref<UIButton> moreInfoBtn_;
    Ref<UICollectionView> collectionView_;
};
