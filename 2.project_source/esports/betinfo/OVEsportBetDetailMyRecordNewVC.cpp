#include "esports/betinfo/OVEsportBetDetailMyRecordNewVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportOrderModel.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportBetDetailMyRecordNewVC);

void OVEsportBetDetailMyRecordNewVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("");
}

NSInteger OVEsportBetDetailMyRecordNewVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVEsportBetDetailMyRecordNewVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVEsportBetDetailMyRecordNewVC::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    return OVBaseMoreViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}
std::optional<CGFloat> OVEsportBetDetailMyRecordNewVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44; }

void OVEsportBetDetailMyRecordNewVC::setOrders(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    setDataArray(std::vector<Ref<NSObject>>(orders.begin(), orders.end()));
}
void OVEsportBetDetailMyRecordNewVC::reloadData() {
    if (tableView()) tableView()->reloadData();
}
bool OVEsportBetDetailMyRecordNewVC::showsOrders() { return false; }
const Ref<OVPersonalNoneReplyView>& OVEsportBetDetailMyRecordNewVC::noneDataView() { return noneDataView_; }
