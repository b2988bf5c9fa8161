#pragma once
// "赛程" of one amateur match: a section per round with its matches in the
// bracket match row and, last, a row of the teams that have a bye.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportMatchUnpScheduleModel;
class OVEsportTeamModel;
class OVPersonalNoneReplyView;

class OVEsportUnpMatchScheduleVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr CGFloat kSectionHeaderHeight = 40;
    static constexpr const char* kSectionHeaderId = "sectionHeaderId";

    const std::string& matchId() const { return matchId_; }
    void setMatchId(const std::string& matchId) { matchId_ = matchId; }
    const std::string& againstPlanURL() const { return againstPlanURL_; }
    void setAgainstPlanURL(const std::string& url) { againstPlanURL_ = url; }
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    std::vector<Ref<OVEsportMatchUnpScheduleModel>> rounds();

    // A round's rows: one per match, then the bye row when it has bye teams.
    static NSInteger rowsOfRound(const OVEsportMatchUnpScheduleModel& round);

    void viewDidLoad() override;
    void getUnpMatchSchedules(bool isRefresh);
    void matchScheduleClicked();
    void toCropsDetailWithClan(const Ref<OVEsportTeamModel>& clan);
    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;

private:
    Ref<OVEsportMatchUnpScheduleModel> roundAt(NSInteger section);

    std::string matchId_;
    std::string againstPlanURL_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
