#include "esports/betinfo/OVEsportGainsRecordCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGainsRecordCell);

OVEsportGainsRecordCell::OVEsportGainsRecordCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGainsRecordCell::setupLayout() {}
void OVEsportGainsRecordCell::displayData(const Ref<OVEsportTeamVSModel>& record) { fill(record, false); }
void OVEsportGainsRecordCell::displayData(const Ref<OVEsportTeamVSModel>& record, const Ref<OVEsportBetModel>&) {
    fill(record, false);
}
void OVEsportGainsRecordCell::fill(const Ref<OVEsportTeamVSModel>&, bool) {}
