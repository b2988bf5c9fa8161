#include "esports/betinfo/OVEsportRecentRecordHeaderCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportRecentRecordHeaderCell);

OVEsportRecentRecordHeaderCell::OVEsportRecentRecordHeaderCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportRecentRecordHeaderCell::setupLayout() {}
void OVEsportRecentRecordHeaderCell::displayInfoWithModel(const Ref<OVEsportTeamModel>&) {}
