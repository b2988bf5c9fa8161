#pragma once
// "申请列表": the pending applications to join one team, 20 a page, each
// answered on its row. After an agreed application, every disappearance of
// the screen announces it so that the team detail reloads the team.
#include <cstdint>

#include "social/corps/OVCorpsAnswerListVC.h"
#include "social/corps/OVCropsApplyCell.h"

class OVEsportTeamModel;

class OVCropsApplyListVC : public OVCorpsAnswerListVC, public OVCropsApplyCellDelegate {
public:
    static constexpr std::int64_t kApplyPageSize = 20;
    static constexpr const char* kAgreeApplyJoinNotification = "OVMessageTypeOfAgreeApplyJoin";
    static constexpr std::int64_t kConclusionAgree = 1;
    static constexpr std::int64_t kConclusionRefuse = 2;

    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }
    bool hasAgreeSomeOne() const { return hasAgreeSomeOne_; }

    void loadApplies(bool refresh) override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

    void appleyCellDidSelectAvatar(OVCropsApplyCell& cell) override;
    void appleyCellDidSelectAgree(OVCropsApplyCell& cell) override;
    void appleyCellDidSelectRefuse(OVCropsApplyCell& cell) override;

protected:
    std::string emptyTip() const override { return "暂无申请加入战队的消息哦~"; }

private:
    void answer(OVCropsApplyCell& cell, std::int64_t conclusion);

    Ref<OVEsportTeamModel> teamModel_;
    bool hasAgreeSomeOne_ = false;
};
