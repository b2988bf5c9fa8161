#pragma once
// A league's team ranking: the podium of the first three teams, then a
// heading row and one row per further team. It shows the season ranking of
// `rplGameId` or, with `isYearRank`, the ranking of the year; each refresh
// asks the league server again. A reply without teams, with a non-zero code
// or a failure keeps what is shown; an empty list shows the empty-state tip.
#include <cstdint>
#include <map>
#include <string>

#include "list/OVBaseMoreViewController.h"

class OVClansRankModel;
class OVPersonalNoneReplyView;

class OVInfoMatchListVC : public OVBaseMoreViewController {
public:
    static constexpr const char* kTopCellIdentifier = "cellIdentifier0";
    static constexpr const char* kHeaderIdentifier = "OVInfoMatchRankHeader";
    static constexpr const char* kRankCellIdentifier = "cellIdentifier1";

    // Both are read when a load starts; set them before the view loads.
    bool isYearRank() const { return isYearRank_; }
    void setIsYearRank(bool on) { isYearRank_ = on; }
    std::int64_t rplGameId() const { return rplGameId_; }
    void setRplGameId(std::int64_t id) { rplGameId_ = id; }

    // Logo id (decimal text) → logo URL, from the local game database.
    const std::map<std::string, std::string>& dicLogos() const { return dicLogos_; }
    Ref<OVPersonalNoneReplyView> noneDataView();

    void viewDidLoad() override;
    void refreshData();
    void moreData();
    void loadYearData(bool replace);
    void loadQuarzData(bool replace);

    // The score this page shows for a team, as decimal text.
    std::string scoreTextOf(const OVClansRankModel& clan) const;
    // The logo URL for a team: the logo table's entry, else (when
    // `fallBackToModel`) the team's own logo address, else empty.
    std::string logoURLOf(const OVClansRankModel& clan, bool fallBackToModel) const;

    double cellHeight() override { return 58; }
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // Ends the refresh, takes a reply's teams when it has any and shows the
    // empty-state view when the list is empty.
    void takeReply(const Ref<NSObject>& reply, bool replace);
    void showEmptyStateIfNeeded();

private:
    Ref<OVClansRankModel> clanAt(std::size_t index) const;

    bool isYearRank_ = false;
    std::int64_t rplGameId_ = 0;
    std::map<std::string, std::string> dicLogos_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
