#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVEsportGuessDetailMyOrderCell);

void OVEsportGuessDetailMyOrderCell::setupLayout() { OVEsportGuessListLittleCell::setupLayout(); }
void OVEsportGuessDetailMyOrderCell::setMyData(const std::vector<Ref<OVEsportOrderModel>>&,
                                               const std::vector<Ref<OVEsportEarnestRanksModel>>&) {}
void OVEsportGuessDetailMyOrderCell::setMySepecialOrder(const Ref<OVEsportMyBetHistoryModelDataRsp>&,
                                                        const std::vector<Ref<OVEsportEarnestRanksModel>>&) {}
float OVEsportGuessDetailMyOrderCell::earningsOfOrders(const std::vector<Ref<OVEsportOrderModel>>&) { return 0; }
bool OVEsportGuessDetailMyOrderCell::fillFromRanks(const std::vector<Ref<OVEsportEarnestRanksModel>>&) { return false; }
void OVEsportGuessDetailMyOrderCell::showEarnings(float) {}
