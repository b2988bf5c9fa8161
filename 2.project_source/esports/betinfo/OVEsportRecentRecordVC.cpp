#include "esports/betinfo/OVEsportRecentRecordVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/TemplateCellHeightCalculator.h"

OV_REGISTER_CLASS(OVEsportRecentRecordVC);

void OVEsportRecentRecordVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("");
}

NSInteger OVEsportRecentRecordVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVEsportRecentRecordVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVEsportRecentRecordVC::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    return OVBaseMoreViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}
std::optional<CGFloat> OVEsportRecentRecordVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44; }

void OVEsportRecentRecordVC::loadNewData(bool) {}
const Ref<UIView>& OVEsportRecentRecordVC::noneDataView() { return noneDataView_; }
