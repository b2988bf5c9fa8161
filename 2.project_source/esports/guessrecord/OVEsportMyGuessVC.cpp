#include "esports/guessrecord/OVEsportMyGuessVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "forum/OVPostMainNoDataView.h"

OV_REGISTER_CLASS(OVEsportMyGuessVC);

void OVEsportMyGuessVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("竞猜记录");
}

NSInteger OVEsportMyGuessVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVEsportMyGuessVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVEsportMyGuessVC::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    return OVBaseMoreViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}
std::optional<CGFloat> OVEsportMyGuessVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44; }

void OVEsportMyGuessVC::loadBetRecode(bool) {}
void OVEsportMyGuessVC::addTableViewFooter() {}
const Ref<OVPostMainNoDataView>& OVEsportMyGuessVC::noDataView() { return noDataView_; }
NSInteger OVEsportMyGuessVC::rowCountOfRecord(const OVEsportMyBetHistoryModelDataRsp&) const { return 1; }
bool OVEsportMyGuessVC::hasFootRow(const OVEsportMyBetHistoryModelDataRsp&) { return false; }
void OVEsportMyGuessVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
Ref<OVEsportMyBetHistoryModelDataRsp> OVEsportMyGuessVC::recordAt(NSInteger) const { return nullptr; }
