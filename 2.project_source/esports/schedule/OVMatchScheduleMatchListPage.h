#pragma once
// The knock-out stage pages (eight-team and semi-final): an optional header
// row, then one row per match, from the esports server's matches of a stage
// (in start order) or the league server's matches of one round of a league.
// A league row's guess opens that match's guessing page with the page's
// round.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "esports/schedule/OVMatchScheduleListPage.h"

class OVEsportMatchModel;
class OVRplMatchGroupInGameRoundModel;

class OVMatchScheduleMatchListPage : public OVMatchScheduleListPage {
public:
    using OVMatchScheduleListPage::OVMatchScheduleListPage;

    // The round sent to the league server and put into guessing links.
    std::int64_t roundId() const { return roundId_.value_or(defaultRoundId()); }
    void setRoundId(std::int64_t roundId) { roundId_ = roundId; }

    void loadMatchList() override;
    void loadScheduleMatchList() override;
    void guess(const Ref<OVRplMatchGroupInGameRoundModel>& match);

    // Sorted by start time (stable), as the page lists them.
    static std::vector<Ref<OVEsportMatchModel>> inStartOrder(std::vector<Ref<OVEsportMatchModel>> matches);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override { return showHeader() ? 2 : 1; }
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

protected:
    bool hasRows() const override { return !rows_.empty(); }
    virtual std::int64_t defaultRoundId() const = 0;
    virtual std::string headerFallback() const = 0;
    // The cell of one row, filled (and its blocks set) from a league or a
    // professional match.
    virtual Ref<UITableViewCell> matchCell(UITableView& tableView, const Ref<NSObject>& match) = 0;
    virtual double rowHeight(const Ref<NSObject>& match) const = 0;
    bool isHeaderRow(const NSIndexPath& indexPath) const { return showHeader() && indexPath.section() == 0; }

private:
    std::optional<std::int64_t> roundId_;
    std::vector<Ref<NSObject>> rows_;
};
