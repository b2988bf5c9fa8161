#include "esports/betinfo/OVEsportBetDetailMyGuessCell.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportBetDetailMyGuessCell);

OVEsportBetDetailMyGuessCell::OVEsportBetDetailMyGuessCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportBetDetailMyGuessCell::setupLayout() {}
void OVEsportBetDetailMyGuessCell::setOrder(const Ref<OVEsportOrderModel>& order, const Ref<OVEsportBetModel>& bet) {
    order_ = order;
    bet_ = bet;
}
