#include "esports/betinfo/OVEsportMatchInfoCompareCell.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchInfoCompareCell);

OVEsportMatchInfoCompareCell::OVEsportMatchInfoCompareCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

float OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(const Ref<OVEsportTeamModel>&,
                                                          const Ref<OVEsportTeamModel>&) {
    return 0;
}
float OVEsportMatchInfoCompareCell::barWidth() { return 0; }
void OVEsportMatchInfoCompareCell::setupLayout() {}
void OVEsportMatchInfoCompareCell::setLeftTeamInfo(const Ref<OVEsportTeamModel>&, const Ref<OVEsportTeamModel>&) {}
CGFloat OVEsportMatchInfoCompareCell::leftBarWidth(int) const { return 0; }
CGFloat OVEsportMatchInfoCompareCell::rightBarWidth(int) const { return 0; }
