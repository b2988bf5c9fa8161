#pragma once
// "战队邀请": the invitations to join a team that the signed-in player has
// received, each answered on its row with "同意" or "拒绝". Opened with
// nothing set (by the link router and by class name from the message
// centre): the server finds the invitations by the player's token.
#include <cstdint>

#include "social/corps/OVCorpsAnswerListVC.h"
#include "social/corps/OVCropsInviteMeCell.h"

class OVCropsInviteMeVC : public OVCorpsAnswerListVC, public OVCropsInviteMeCellDelegate {
public:
    static constexpr std::int64_t kInvitePageSize = 20;

    void loadApplies(bool refresh) override;

    void viewDidLoad() override;

    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

    void appleyCellDidSelectAvatar(OVCropsInviteMeCell& cell) override;
    void appleyCellDidSelectTeam(OVCropsInviteMeCell& cell) override;
    void appleyCellDidSelectAgree(OVCropsInviteMeCell& cell) override;
    void appleyCellDidSelectRefuse(OVCropsInviteMeCell& cell) override;

protected:
    std::string emptyTip() const override { return "暂无战队邀请的消息哦~"; }

private:
    void answer(OVCropsInviteMeCell& cell, std::int64_t conclusion);
};
