#pragma once
// The row of one player team in the team lists of other screens: a white
// card with logo, name, realm, slogan, a strip of member avatars (leader
// first, marked) and one action button whose meaning depends on who looks
// and from where. The row changes no team itself: every tap goes to its
// delegate, and the button's title tells what a button tap asks for.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVCircleCropsCell;
class OVEsportClanModel;
class OVEsportTeamModel;
class OVEsportUserModel;
class UIButton;
class UICollectionView;
class UIImageView;
class UILabel;

class OVCircleCropsCellDelegate {
public:
    virtual ~OVCircleCropsCellDelegate() = default;
    virtual void circleCropsCellTapForTeam(OVCircleCropsCell&) {}
    virtual void circleCropsCellTapForMember(std::int64_t) {}
    virtual void circleCropsCellTapForAplayFor(OVCircleCropsCell&) {}
};

class OVCircleCropsCell : public OVBaseCell, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr std::size_t kTeamSize = 7;
    // What a tap on the button asks the host for.
    enum class ButtonAction { None, Apply, Leave, Enrol, NotifyLeader };

    using OVBaseCell::OVBaseCell;
    ~OVCircleCropsCell() override;

    // A user's teams page.
    void setClanInfoWtihClan(const Ref<OVEsportClanModel>& clan, bool isMine, bool isJoinMatch);
    // The match-enrolment list.
    void setClanInfoWtihTeam(const Ref<OVEsportTeamModel>& team, bool showApply);
    // The school-circle list.
    void setIsMyHomeCollege(bool isMyHomeCollege, const Ref<OVEsportClanModel>& clan);

    static double cellHeightWithMyselfTeamInfo(const Ref<OVEsportClanModel>& clan);
    static double cellHeightWithTeamInfo(const Ref<OVEsportTeamModel>& team);
    static double cellHeightWithClanInfo(const Ref<OVEsportClanModel>& clan);

    Ref<OVEsportClanModel> clanModelWithTeamModel(const Ref<OVEsportTeamModel>& team) const;
    void loadTeamMembersWithTeamId(const std::string& teamId);
    void sortAvatarsWithMembers(std::vector<Ref<OVEsportUserModel>> members, bool isMine);

    void applyForTeam();
    void tapForTeam();
    ButtonAction buttonAction() const { return buttonAction_; }

    const Ref<OVEsportClanModel>& clan() const { return clan_; }
    const Ref<OVEsportTeamModel>& team() const { return team_; }
    Ref<OVCircleCropsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVCircleCropsCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<Ref<OVEsportUserModel>>& avatars() const { return avatars_; }

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UIImageView>& teamIcon() const { return teamIcon_; }
    const Ref<UILabel>& teamName() const { return teamName_; }
    const Ref<UILabel>& areaName() const { return areaName_; }
    const Ref<UILabel>& desLabel() const { return desLabel_; }
    const Ref<UILabel>& membersLabel() const { return membersLabel_; }
    const Ref<UIButton>& inOrOutBtn() const { return inOrOutBtn_; }
    const Ref<UICollectionView>& avatarsList() const { return avatarsList_; }

    void setupLayout() override;
    void prepareForReuse() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

private:
    struct ButtonLook;
    void showClan(const Ref<OVEsportClanModel>& clan);
    void showButton(ButtonAction action);
    void showColours(bool mine, bool circle);
    void placeMembers(bool stacked, CGFloat labelBottom);
    void drawMembersOrLoad(bool stacked, bool mayLoad);

    ButtonAction buttonAction_ = ButtonAction::None;
    bool stacked_ = false;
    CGFloat labelBottom_ = 15;
    Ref<OVEsportClanModel> clan_;
    Ref<OVEsportTeamModel> team_;
    Weak<OVCircleCropsCellDelegate> delegate_;
    std::vector<Ref<OVEsportUserModel>> avatars_;
    Ref<UIView> backView_;
    Ref<UIImageView> teamIcon_;
    Ref<UILabel> teamName_;
    Ref<UILabel> areaName_;
    Ref<UILabel> desLabel_;
    Ref<UILabel> membersLabel_;
    Ref<UIButton> inOrOutBtn_;
    Ref<UICollectionView> avatarsList_;
};
