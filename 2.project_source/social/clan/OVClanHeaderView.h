/*
 * A passive view with several separate inputs: a team model, a fans number, a member list and
 * medal ids arrive through their own setters. Taps leave through a delegate that receives the
 * header itself. The class also implements the data source and delegate interfaces of a collection
 * view, so the avatar strip can be served from the member list it holds.
 */
#pragma once
// The team home's header: background, avatar with its badge, the name in
// its medal colour, medals, the fans and charm figures, the strip of member
// avatars and, on the team's own me tab, the message button with its unread
// badge. It only shows and reports taps.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVBattleMemberModel;
class OVBattleModel;
class OVClanHeaderViewDelegate;
class OVNoReadBadge;
class OVUserMedalsView;
class UIButton;
class UICollectionView;
class UIImageView;
class UILabel;

class OVClanHeaderView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr const char* kMemberCellIdentifier = "memberCellIdentifier";

    static std::string fansText(std::int64_t fans);
    static std::string charmText(std::int64_t charm);

    // Held weakly, so the header does not keep its owner alive; a strong handle would form a cycle
    // with an owner that holds the header.
    void setDelegate(const Weak<OVClanHeaderViewDelegate>& delegate) { delegate_ = delegate; }
    void displayData(const Ref<OVBattleModel>& team);
    void setFansNum(std::int64_t fans);
    // Taken by value: the header gets a vector of its own, though the member models in it stay
    // shared with the caller.
    void setMemberArrays(std::vector<Ref<OVBattleMemberModel>> members);
    const std::vector<Ref<OVBattleMemberModel>>& memberArray() const { return memberArray_; }
    void showVWithMedals(const std::vector<std::int64_t>& medalIds);

    void tapMessage();
    void tapFans();
    void tapCharm();
    // The delegate is told an index and not a member, so the owner has to look it up in
    // memberArray() and check its range.
    void tapMember(std::size_t index);

    // These getters return const handles: a caller can change the view behind one but cannot swap
    // it for another.
    const Ref<UIImageView>& bgImageView() const { return bgImageView_; }
    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& fansLabel() const { return fansLabel_; }
    const Ref<UILabel>& charmLabel() const { return charmLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }
    const Ref<UICollectionView>& memberCollectionView() const { return memberCollectionView_; }
    const Ref<UIButton>& messageBtn() const { return messageBtn_; }
    const Ref<OVNoReadBadge>& noReadBadge() const { return noReadBadge_; }

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                  const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    Weak<OVClanHeaderViewDelegate> delegate_;
    std::vector<Ref<OVBattleMemberModel>> memberArray_;
    Ref<UIImageView> bgImageView_;
    Ref<UIImageView> avatarImageView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> fansLabel_;
    Ref<UILabel> charmLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UICollectionView> memberCollectionView_;
    Ref<UIButton> messageBtn_;
    Ref<OVNoReadBadge> noReadBadge_;
};
