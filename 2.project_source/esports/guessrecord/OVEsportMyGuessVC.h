#pragma once
// The player's guess record ("竞猜记录"): one card per bet the player staked
// on, ten a page, each a bet row that folds the card, column titles, one
// row per stake and a foot row for a settled or cancelled bet.
#include "list/OVBaseMoreViewController.h"

class OVEsportMyBetHistoryModelDataRsp;
class OVPostMainNoDataView;

class OVEsportMyGuessVC : public OVBaseMoreViewController {
public:
    static constexpr int kPageSize = 10;

    void viewDidLoad() override;

    void loadBetRecode(bool first);
    void addTableViewFooter();
    const Ref<OVPostMainNoDataView>& noDataView();

    // The rows of record `section`'s card, and whether it has a foot row.
    NSInteger rowCountOfRecord(const OVEsportMyBetHistoryModelDataRsp& record) const;
    static bool hasFootRow(const OVEsportMyBetHistoryModelDataRsp& record);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportMyBetHistoryModelDataRsp> recordAt(NSInteger section) const;

    Ref<OVPostMainNoDataView> noDataView_;
    // Records the server has sent since the first page, kept or not: where
    // the next page starts.
    std::size_t received_ = 0;
};
