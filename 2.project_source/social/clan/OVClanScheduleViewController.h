#pragma once
// The team home's "赛程" page: the team's matches from the esports server
// (`matches` by uid, twenty a page) in bracket rows; a row's buttons open the
// guessing link, the live or video page, or the other team's home page.
#include <cstdint>
#include <string>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVBattleModel;
class OVEsportMatchModel;

class OVClanScheduleViewController : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr std::int64_t kClanSchedulePageLimit = 20;
    static constexpr const char* kClanScheduleEmptyTip = "还没有比赛~";

    const Ref<OVBattleModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVBattleModel>& team) { teamModel_ = team; }
    const Ref<UIView>& noneDataView();

    std::string segmentTitle() override { return "赛程"; }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    void refreshNewData() { loadNewData(true); }
    void moreNewData() { loadNewData(false); }
    void loadNewData(bool first);

    void openGuess(const Ref<OVEsportMatchModel>& match);
    void openWebPage(const std::string& url);
    void openTeamHome(std::int64_t uid);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportMatchModel> matchAt(std::size_t row);

    Ref<OVBattleModel> teamModel_;
    Ref<UIView> noneDataView_;
    // A first page replaces the list: pages asked for before it no longer belong.
    std::uint64_t scheduleList_ = 0;
};
