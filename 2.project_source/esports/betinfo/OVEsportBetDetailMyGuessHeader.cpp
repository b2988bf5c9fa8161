#include "esports/betinfo/OVEsportBetDetailMyGuessHeader.h"

#include "core/ClassRegistry.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportBetDetailMyGuessHeader);

OVEsportBetDetailMyGuessHeader::OVEsportBetDetailMyGuessHeader(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportBetDetailMyGuessHeader::setupLayout() {}
