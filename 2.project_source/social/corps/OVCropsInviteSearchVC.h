#pragma once
// The follow search of the follow-list invite screen: the user home's
// follow search (frosted layer, history, results under a count line, the
// newest search wins) with "邀请组队" on every result row.
#include <cstdint>

#include "userhome/follow/OVAttenSearchVC.h"

class OVEsportTeamModel;

class OVCropsInviteSearchVC : public OVAttenSearchVC {
public:
    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }

    void inviteFrieds(std::int64_t uid);

    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportTeamModel> teamModel_;
};
