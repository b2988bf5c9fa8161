#pragma once
// The rich list of one bet ("本场收益土豪榜"): column titles, the player's own
// row when the player staked on the bet, then the entries best first with
// medals for the first three. It asks the server nothing: the owner sets the
// entries, the player's orders and the bet, then calls refreshData.
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportBetModel;
class OVEsportEarnestRanksModel;
class OVEsportOrderModel;
class OVPersonalNoneReplyView;

class OVEsportBetIncomeListVC : public OVBaseMoreViewController {
public:
    void viewDidLoad() override;

    // The rich list (the same as setDataArray with entries).
    void setRanks(const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks);
    std::vector<Ref<OVEsportEarnestRanksModel>> ranks();
    const std::vector<Ref<OVEsportOrderModel>>& myOrders() const { return myOrders_; }
    void setMyOrders(const std::vector<Ref<OVEsportOrderModel>>& orders) { myOrders_ = orders; }
    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    // Set before the view loads: the table starts 2 points below the top.
    bool isNeedInset() const { return isNeedInset_; }
    void setIsNeedInset(bool on) { isNeedInset_ = on; }
    void refreshData();

    const Ref<OVPersonalNoneReplyView>& noneDataView();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    std::vector<Ref<OVEsportOrderModel>> myOrders_;
    Ref<OVEsportBetModel> betModel_;
    bool isNeedInset_ = false;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
