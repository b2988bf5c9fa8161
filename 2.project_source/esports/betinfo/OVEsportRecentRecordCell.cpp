#include "esports/betinfo/OVEsportRecentRecordCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportRecentRecordCell);

OVEsportRecentRecordCell::OVEsportRecentRecordCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportRecentRecordCell::setupLayout() {}
void OVEsportRecentRecordCell::displayInfoWithInfo(const Ref<OVEsportMatchModel>&, const std::string&) {}
