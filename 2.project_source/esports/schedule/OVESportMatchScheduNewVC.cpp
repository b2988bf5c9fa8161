#include "esports/schedule/OVESportMatchScheduNewVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"

OV_REGISTER_CLASS(OVESportMatchScheduNewVC);

OVESportMatchScheduNewVC::OVESportMatchScheduNewVC() = default;
OVESportMatchScheduNewVC::~OVESportMatchScheduNewVC() = default;

std::string OVESportMatchScheduNewVC::segmentTitle() {
    return NSBundle_Orvyn::ovLocalizedString("MatchProfesionalMenu_schedule");
}

Ref<UIScrollView> OVESportMatchScheduNewVC::streachScrollView() {
    loadViewIfNeeded();
    return tableView();
}

void OVESportMatchScheduNewVC::viewDidLoad() { OVBaseMoreViewController::viewDidLoad(); }
void OVESportMatchScheduNewVC::viewDidLayoutSubviews() { OVBaseMoreViewController::viewDidLayoutSubviews(); }

std::vector<Ref<OVEsportGroupModel>> OVESportMatchScheduNewVC::groupsOfStage(const OVEsportScheduModel&) const {
    return {};
}
bool OVESportMatchScheduNewVC::isHaveGroup() const { return false; }
void OVESportMatchScheduNewVC::loadSchedules() {}
void OVESportMatchScheduNewVC::loadScheduleMatchListWithSchudelId(const Ref<OVEsportScheduModel>&) {}
Ref<UIButton> OVESportMatchScheduNewVC::filterBtn() { return filterBtn_; }
void OVESportMatchScheduNewVC::didChooseTeam(const Ref<OVEsportTeamModel>& team) { selectedTeam_ = team; }
void OVESportMatchScheduNewVC::tapForFilter() {}
void OVESportMatchScheduNewVC::showOrHide() {}
Ref<OVPostMainNoDataView> OVESportMatchScheduNewVC::postMainNoneDataView() { return postMainNoneDataView_; }
Ref<UIActivityIndicatorView> OVESportMatchScheduNewVC::hudView() { return hudView_; }

NSInteger OVESportMatchScheduNewVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVESportMatchScheduNewVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVESportMatchScheduNewVC::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return nullptr;
}
std::optional<CGFloat> OVESportMatchScheduNewVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return std::nullopt;
}
Ref<UIView> OVESportMatchScheduNewVC::tableViewViewForHeaderInSection(UITableView&, NSInteger) { return nullptr; }
std::optional<CGFloat> OVESportMatchScheduNewVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return std::nullopt;
}
