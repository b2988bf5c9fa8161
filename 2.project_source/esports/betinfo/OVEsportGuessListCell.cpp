#include "esports/betinfo/OVEsportGuessListCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGuessListCell);

OVEsportGuessListCell::OVEsportGuessListCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGuessListCell::setupLayout() {}
void OVEsportGuessListCell::setIncome(const std::string&, const std::string&, const std::string&, const std::string&) {}
void OVEsportGuessListCell::setRankImageViewWithImage(const Ref<UIImage>&) {}
void OVEsportGuessListCell::tapAvatar() {
    if (clickAvatar) clickAvatar();
}
void OVEsportGuessListCell::tapUserName() {
    if (clickUserName) clickUserName();
}
