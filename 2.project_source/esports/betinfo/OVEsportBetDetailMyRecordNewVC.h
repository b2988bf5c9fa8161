#pragma once
// The player's own stakes on one bet, a menu page of the bet detail: column
// titles and one row per order, or the empty state while there are no
// orders or the bet has not started. It asks the server nothing: the owner
// sets the orders and the bet, then calls reloadData.
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportBetModel;
class OVEsportOrderModel;
class OVPersonalNoneReplyView;

class OVEsportBetDetailMyRecordNewVC : public OVBaseMoreViewController {
public:
    void viewDidLoad() override;

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    // The orders, in server order (the same as setDataArray with orders).
    void setOrders(const std::vector<Ref<OVEsportOrderModel>>& orders);
    void reloadData();

    // True when the list shows (orders and a bet that has started).
    bool showsOrders();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportBetModel> betModel_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
