#pragma once
// The footer's second page, "本场收益土豪榜": the column titles, the player's
// own row when the player has orders on the bet, then every ranked player in
// the server's order with medals for the first three. Every row is the
// list's default height. It asks the server nothing: the footer hands it
// the ranking (dataArray), the player's orders and the bet.
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportBetModel;
class OVEsportEarnestRanksModel;
class OVEsportOrderModel;

class OVEsportBetDetailEarnestVC : public OVBaseMoreViewController {
public:
    void viewDidLoad() override;

    const std::vector<Ref<OVEsportOrderModel>>& myOrders() const { return myOrders_; }
    void setMyOrders(const std::vector<Ref<OVEsportOrderModel>>& orders) { myOrders_ = orders; }
    // Kept for the owner; not shown.
    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    std::vector<Ref<OVEsportEarnestRanksModel>> ranks();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;

private:
    std::vector<Ref<OVEsportOrderModel>> myOrders_;
    Ref<OVEsportBetModel> betModel_;
};
