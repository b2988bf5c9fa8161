#pragma once
// The footer's first page: the player's orders on one bet under their column
// titles, or the one empty row while there are none or the bet has not
// started. Every row is the list's default height. It asks the server
// nothing: the footer hands it the orders (dataArray) and the bet.
#include "list/OVBaseMoreViewController.h"

class OVEsportBetModel;

class OVEsportBetDetailMyOrderVC : public OVBaseMoreViewController {
public:
    void viewDidLoad() override;

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    // Orders and a bet that has started.
    bool showsOrders();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportBetModel> betModel_;
};
