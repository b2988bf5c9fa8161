#pragma once
// One player team by its id: header (logo, name, realm, introduction), the
// members and honours pages under a segmented bar, the "申请加入" footer for
// players who may apply, and the operation menu of the navigation bar's right
// button, whose items follow the viewer's role toward the team (leader,
// member, outsider). Openers create it, set the team id and push it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "esports/api/OVEsportGraphQL.h"

class NSNotification;
class OVCropsOperationModel;
class UIImage;
class OVCropsHeaderView;
class OVCropsHonerVC;
class OVCropsMembersVC;
class OVCropsOperationView;
class OVEsportTeamModel;
class OVPostMainNoDataView;
class OVSegmentPageViewController;
class UIActivityIndicatorView;
class UIView;

class OVCropsDetailVC : public OVBaseViewController {
public:
    // The viewer's role toward the shown team.
    enum class MemberType { Leader, Member, Outsider };

    static constexpr std::size_t kMaxMembers = 7;
    static constexpr double kSegmentHeight = 40;
    static constexpr double kFooterHeight = 55;
    static constexpr const char* kApplyWords = "求加入";

    OVCropsDetailVC();
    ~OVCropsDetailVC() override;

    const std::string& teamId() const { return teamId_; }
    void setTeamId(const std::string& teamId) { teamId_ = teamId; }
    const Ref<OVEsportTeamModel>& detailTeamModel() const { return detailTeamModel_; }

    // The role of `uid` toward `team` (nobody, uid 0, is an outsider).
    static MemberType memberTypeOf(const OVEsportTeamModel& team, std::int64_t uid);
    MemberType memberType() const;

    const Ref<OVSegmentPageViewController>& segmentPageVC() const { return segmentPageVC_; }
    const Ref<OVCropsMembersVC>& memberVC() const { return memberVC_; }
    const Ref<OVCropsHonerVC>& honorVC() const { return honorVC_; }
    const Ref<OVCropsHeaderView>& topView() const { return topView_; }
    const Ref<OVCropsOperationView>& operationView() const { return operationView_; }
    const Ref<UIView>& footerView() const { return footerView_; }
    const Ref<OVPostMainNoDataView>& postMainNoneDataView() const { return postMainNoneDataView_; }

    void viewDidLoad() override;

    // --- operations ---------------------------------------------------------
    void opetationSelect();
    void applyForJoinTeam();
    // Applies to join with "求加入": a spinner on `host`, then "申请成功!", the
    // server's message in an alert, or "申请失败".
    static void sendApplication(const Ref<UIView>& host, const std::string& teamId);
    void shareTeam();
    void disbandTeam();
    void disbandTeamRequest();
    void leaveTeam();
    void leaveTeamRequest();
    void inviteJoinTeam();
    void applyJoinMessageList();
    void applyJoinTeam();
    void applyJoinTeamRequest();
    void cancelApplyJoinTeam();
    void cancelApplyJoinTeamRequest();
    void loadTeamDetailModules();
    void reloadData();
    void buildView();
    void resetTeamData();
    double getSegHeaderHeight() const;
    double getSegmentHeight() const { return kSegmentHeight; }
    // Counts the team's pending applications and hands the count to `complete`
    // (0 after a failure).
    void loadAppliesCompleteBlock(std::function<void(std::int64_t)> complete);

    void messageTypeOfModifyChangeLeader(const NSNotification& notification);
    void messageTypeOfEditTeamInfo(const NSNotification& notification);
    void messageTypeOfAgreeApplyJoin(const NSNotification& notification);

    // The menu for the viewer's role now: "分享"; the leader's "解散战队",
    // "邀请好友" and "申请列表" (while the team has room) and "战队招募" or
    // "取消招募" by the team's state; a member's "退出战队".
    std::vector<Ref<OVCropsOperationModel>> menuItems();
    // The footer shows unless the viewer's profile lists the team or it is full.
    bool footerShown() const;
    // The header, the segmented bar and the whole current page, stacked.
    Ref<UIImage> shareImage() const;
    const Ref<UIImage>& lastShareImage() const { return lastShareImage_; }

protected:
    void didInit() override;

private:
    struct TeamMutation {
        std::function<void(const std::string&, OVEsportGraphQL::StatusMessageSuccess, OVEsportGraphQL::PlainFailure)>
            call;
        std::string successText;
        std::string failureText;
        std::string notification;
        std::function<void(OVCropsDetailVC&)> effect;
    };
    void confirmThen(const std::string& question, void (OVCropsDetailVC::*request)());
    void runTeamMutation(const TeamMutation& mutation);
    void decideFooter();
    void didLeave(std::int64_t uid);

    std::string teamId_;
    Ref<OVEsportTeamModel> detailTeamModel_;
    Ref<OVSegmentPageViewController> segmentPageVC_;
    Ref<OVCropsMembersVC> memberVC_;
    Ref<OVCropsHonerVC> honorVC_;
    Ref<OVCropsHeaderView> topView_;
    Ref<OVCropsOperationView> operationView_;
    Ref<UIView> footerView_;
    Ref<OVPostMainNoDataView> postMainNoneDataView_;
    Ref<UIActivityIndicatorView> hudView_;
    Ref<UIImage> lastShareImage_;
};
