#pragma once
// The "团队数据" page of a round: the two teams' economy and output, then the
// "MVP LIST" of seven statistics, each with the logo of the team that holds
// the higher value. Filled by the post-match data page through setModel.
#include <cstdint>
#include <string>
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportTeamMatchOffDataModel;

class OVEsportOffGameDataTeamVC : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    using Teams = std::vector<Ref<OVEsportTeamMatchOffDataModel>>;

    // One statistic row of the list: caption, icon, which team's value it
    // shows (0 the first, 1 the second) and the text of that value.
    struct StatisticRow {
        std::string title;
        std::string icon;
        int team = 0;
        std::string value;
    };
    // The seven rows for two teams.
    static std::vector<StatisticRow> statisticRows(const OVEsportTeamMatchOffDataModel& first,
                                                   const OVEsportTeamMatchOffDataModel& second);
    // Which team achieved a key event first, from the seconds into the round
    // at which each did (0: not achieved): 0 the first, 1 the second, -1
    // nobody.
    static int creditedTeamOfEvent(std::int64_t firstTime, std::int64_t secondTime);
    // "hh:mm:ss", each part with a leading zero below ten.
    static std::string miniterWithSec(std::int64_t seconds);

    const Teams& model() const { return model_; }
    void setModel(Teams teams);

    void viewDidLoad() override;
    std::string segmentTitle() override { return "团队数据"; }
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
    Ref<UITableViewCell> titleCell(UITableView& tableView, const std::string& text);
    Ref<UITableViewCell> keyEventCell(UITableView& tableView, NSInteger row);

    Teams model_;
};
