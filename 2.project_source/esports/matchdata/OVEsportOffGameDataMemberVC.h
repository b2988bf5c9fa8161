#pragma once
// The "个人数据" page of a round: a legend row, the players of both teams side
// by side, then each team's banned heroes. A tap on a hero picture opens the
// hero's detail. Filled by the post-match data page through setModel.
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportTeamMatchOffDataModel;
class OVHeroModel;

class OVEsportOffGameDataMemberVC : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    using Teams = std::vector<Ref<OVEsportTeamMatchOffDataModel>>;

    const Teams& model() const { return model_; }
    void setModel(Teams teams);
    // Reloads the table; the argument is not kept.
    void setData(const Ref<NSObject>& data);

    void viewDidLoad() override;
    std::string segmentTitle() override { return "个人数据"; }
    Ref<UIScrollView> streachScrollView() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;

private:
    bool hasTwoTeams() const;
    void openHero(const Ref<OVHeroModel>& hero);

    Teams model_;
};
