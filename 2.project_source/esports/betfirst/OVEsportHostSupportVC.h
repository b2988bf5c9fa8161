/*
 * Declares a table page that is set up with two ids and then feeds itself: refresh asks from
 * offset zero, loadMore from the number of rows held. Orders sit in the base class's dataArray and
 * medals apart in metaDic_, so either can arrive without rebuilding the other.
 */
#pragma once
// "达人支持": the hosts and experts who backed one side of a bet, twenty a
// page, with their medals asked of the community server once per user.
#include <map>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportOrderModel;
class OVPersonalNoneReplyView;

class OVEsportHostSupportVC : public OVBaseMoreViewController {
public:
    // Also the test for the end of the list: a reply of any other size removes the footer, so the
    // server must be able to return this many at once.
    static constexpr std::uint64_t kPageSize = 20;
    // Avatar 36 with 15 above and below.
    static constexpr CGFloat kMinRowHeight = 66;

    const std::string& guessId() const { return guessId_; }
    // Takes effect with the next request; rows already loaded stay until then.
    void setGuessId(const std::string& id) { guessId_ = id; }
    const std::string& teamId() const { return teamId_; }
    void setTeamId(const std::string& id) { teamId_ = id; }
    const std::map<std::string, std::vector<std::int64_t>>& metaDic() const { return metaDic_; }
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    std::vector<Ref<OVEsportOrderModel>> orders();

    void viewDidLoad() override;
    void refresh() { loadRequest(true); }
    void loadMore() { loadRequest(false); }
    void loadRequest(bool refresh);
    void loadMeta();
    void jumpToUserHomePage(std::int64_t uid);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell, const NSIndexPath& indexPath) override;

private:
    std::string guessId_;
    std::string teamId_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    // Keyed by uid as decimal text. An entry with an empty list still counts as known and is not
    // asked for again.
    std::map<std::string, std::vector<std::int64_t>> metaDic_;
    // Created in viewDidLoad, and needed before any row height is asked for.
    Ref<class TemplateCellHeightCalculator> heights_;
};
