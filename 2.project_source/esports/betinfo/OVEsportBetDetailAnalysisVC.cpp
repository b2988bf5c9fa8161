#include "esports/betinfo/OVEsportBetDetailAnalysisVC.h"

#include "core/ClassRegistry.h"
#include "esports/betinfo/OVEsportAnalysisOptionsView.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamVSModel.h"
#include "uikit/TemplateCellHeightCalculator.h"

OV_REGISTER_CLASS(OVEsportBetDetailAnalysisVC);

void OVEsportBetDetailAnalysisVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("");
}

NSInteger OVEsportBetDetailAnalysisVC::numberOfSectionsInTableView(UITableView&) { return 0; }
NSInteger OVEsportBetDetailAnalysisVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }
Ref<UITableViewCell> OVEsportBetDetailAnalysisVC::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    return OVBaseMoreViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}
std::optional<CGFloat> OVEsportBetDetailAnalysisVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 44; }

void OVEsportBetDetailAnalysisVC::reloadData() {
    if (tableView()) tableView()->reloadData();
}
const Ref<OVEsportAnalysisOptionsView>& OVEsportBetDetailAnalysisVC::optionsView() {
    if (!optionsView_) optionsView_ = New<OVEsportAnalysisOptionsView>();
    return optionsView_;
}
void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForDataCompare(OVEsportAnalysisOptionsView&) {}
void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForRecentRecord(OVEsportAnalysisOptionsView&) {}
void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForHistory(OVEsportAnalysisOptionsView&) {}
void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForHoner(OVEsportAnalysisOptionsView&) {}
