/*
 * Declares the page that lists the meetings of two teams. The opener sets both team ids, after
 * which refresh and loadMore drive loadRequest and the inherited row list feeds the table
 * callbacks.
 */
#pragma once
// Every match two teams played against each other ("对战记录"), twenty a
// page, one row each with date, league and stage, and the score.
#include <string>

#include "list/OVBaseMoreViewController.h"

// Held only through Ref here, so forward declarations are enough.
class OVPersonalNoneReplyView;
class TemplateCellHeightCalculator;

class OVEsportTeamVSRecordVC : public OVBaseMoreViewController {
public:
    static constexpr int kPageSize = 20;

    void viewDidLoad() override;

    const std::string& leftTeamId() const { return leftTeamId_; }
    // Just stores the id. loadRequest reads it when it sends, so it has to be set before
    // viewDidLoad starts the first refresh; a later change by itself loads nothing.
    void setLeftTeamId(const std::string& id) { leftTeamId_ = id; }
    const std::string& rightTeamId() const { return rightTeamId_; }
    void setRightTeamId(const std::string& id) { rightTeamId_ = id; }

    void refresh() { loadRequest(true); }
    void loadMore() { loadRequest(false); }
    // True asks from offset 0 and replaces the rows; false asks from the current row count and
    // appends.
    void loadRequest(bool first);

    // Built on first use and then kept.
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    std::string leftTeamId_;
    std::string rightTeamId_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    Ref<TemplateCellHeightCalculator> heights_;
};
