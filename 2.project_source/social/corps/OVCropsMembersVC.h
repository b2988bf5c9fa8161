#pragma once
// The members page of the team detail: one member row per member, the leader
// first. The leader removes members ("开除队员") and hands the lead over
// ("提升队长"); the leader and each member open their own contest profile
// ("编辑资料"). Avatars and names open the player's home, heroes the hero's
// page. Removing a member and changing the leader change the shared team in
// place and post their notifications.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "social/corps/OVCropsMemberCellDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class NSAttributedString;
class OVEsportTeamModel;
class OVEsportTeamMemberModel;
class TemplateCellHeightCalculator;
class UITableView;

class OVCropsMembersVC : public OVBaseViewController,
                         public OVSegmentPageViewControllerDelegate,
                         public OVCropsMemberCellDelegate,
                         public UITableViewDataSource,
                         public UITableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "OVCropsMemberCell";

    // The viewer's role toward this team.
    enum UserType : std::uint64_t { kLeader = 0, kMember = 1, kInOtherTeam = 2, kInNoTeam = 3 };

    OVCropsMembersVC();
    ~OVCropsMembersVC() override;

    const Ref<OVEsportTeamModel>& teamDetailInfo() const { return teamDetailInfo_; }
    void setTeamDetailInfo(const Ref<OVEsportTeamModel>& team);
    void resetTeamInfo(const Ref<OVEsportTeamModel>& team);
    void setTeamUserInfo();
    const std::vector<Ref<OVEsportTeamMemberModel>>& memberArray() const { return memberArray_; }
    std::int64_t leaderUid() const { return leaderUid_; }
    std::uint64_t userType() const { return userType_; }
    const Ref<UITableView>& tableView();

    // The members leader first: the first member with the leader's uid
    // changes places with the first entry.
    static std::vector<Ref<OVEsportTeamMemberModel>> leaderFirst(const OVEsportTeamModel& team);

    std::string segmentTitle() override { return "战队成员"; }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    void memberCellDidClickMore(OVCropsMemberCell& cell) override;
    void kickoutMember(const Ref<OVEsportTeamMemberModel>& member);
    void modifyLeaderToMember(const Ref<OVEsportTeamMemberModel>& member);
    void applyJoinTeamAction() { applyJoinTeam(); }
    void applyJoinTeam();
    void completeUserInfo();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    void confirm(const Ref<NSAttributedString>& message, std::function<void()> action);
    void pushProfileEditor();
    void worksOutRoleAgain();

    Ref<OVEsportTeamModel> teamDetailInfo_;
    std::vector<Ref<OVEsportTeamMemberModel>> memberArray_;
    std::int64_t leaderUid_ = 0;
    std::uint64_t userType_ = kInNoTeam;
    Ref<UITableView> tableView_;
    Ref<TemplateCellHeightCalculator> heightCalculator_;
};
