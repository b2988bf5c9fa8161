#include "esports/betinfo/OVEsportGuessListSectionCell.h"

#include "core/ClassRegistry.h"
#include "esports/guessrecord/OVEsportGuessListSectionView.h"

OV_REGISTER_CLASS(OVEsportGuessListSectionCell);

OVEsportGuessListSectionCell::OVEsportGuessListSectionCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGuessListSectionCell::setupLayout() {}
