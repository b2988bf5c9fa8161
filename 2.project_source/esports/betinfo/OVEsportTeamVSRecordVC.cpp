#include "esports/betinfo/OVEsportTeamVSRecordVC.h"

#include "core/ClassRegistry.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportTeamVSRecordVC);

void OVEsportTeamVSRecordVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("对战记录");
}

NSInteger OVEsportTeamVSRecordVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVEsportTeamVSRecordVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVEsportTeamVSRecordVC::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    return OVBaseMoreViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}
std::optional<CGFloat> OVEsportTeamVSRecordVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44; }

void OVEsportTeamVSRecordVC::loadRequest(bool) {}
const Ref<OVPersonalNoneReplyView>& OVEsportTeamVSRecordVC::noneDataView() { return noneDataView_; }
