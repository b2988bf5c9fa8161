#include "esports/betinfo/OVEsportBetIncomeListVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportBetIncomeListVC);

void OVEsportBetIncomeListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("本场收益土豪榜");
}

NSInteger OVEsportBetIncomeListVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVEsportBetIncomeListVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVEsportBetIncomeListVC::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    return OVBaseMoreViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}
std::optional<CGFloat> OVEsportBetIncomeListVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44; }

void OVEsportBetIncomeListVC::setRanks(const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks) {
    setDataArray(std::vector<Ref<NSObject>>(ranks.begin(), ranks.end()));
}
std::vector<Ref<OVEsportEarnestRanksModel>> OVEsportBetIncomeListVC::ranks() { return {}; }
void OVEsportBetIncomeListVC::refreshData() {
    if (tableView()) tableView()->reloadData();
}
const Ref<OVPersonalNoneReplyView>& OVEsportBetIncomeListVC::noneDataView() { return noneDataView_; }
