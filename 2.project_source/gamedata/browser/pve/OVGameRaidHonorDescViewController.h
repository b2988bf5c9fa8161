#pragma once
// The honour-level page: for every military rank of the game database (the
// highest first) the column titles, the rank's row (picture and name, what it
// needs, its weekly reward), the reward title and the reward pictures.
#include <optional>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVPveBattleRankModel;
class UITableView;

class OVGameRaidHonorDescViewController : public OVBaseViewController,
                                          public UITableViewDataSource,
                                          public UITableViewDelegate {
public:
    const Ref<UITableView>& tableView();
    // None until the ranks were read.
    const std::optional<std::vector<Ref<OVPveBattleRankModel>>>& hornorListArray() const { return hornorListArray_; }

    // The text of the need column of a rank.
    static std::string needTextOfRank(const OVPveBattleRankModel& rank);

    Ref<UIView> buildHonorDescView() const;
    Ref<UIView> buildRewardDescView() const;

    void viewDidLoad() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<UITableView> tableView_;
    std::optional<std::vector<Ref<OVPveBattleRankModel>>> hornorListArray_;
};
