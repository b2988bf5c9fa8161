#include "esports/betinfo/OVEsportRecordMoreInfoCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportRecordMoreInfoCell);

OVEsportRecordMoreInfoCell::OVEsportRecordMoreInfoCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportRecordMoreInfoCell::setupLayout() {}
void OVEsportRecordMoreInfoCell::tapForMoreInfo() {
    if (tapForMoreInfomation) tapForMoreInfomation();
}
