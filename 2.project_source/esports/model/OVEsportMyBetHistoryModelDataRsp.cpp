/*
 * Maps one history entry: the bet, the player's totals on it and the orders behind them.
 */
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"

#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMyBetHistoryModelDataRsp>& OVEsportMyBetHistoryModelDataRsp::mapping() {
    using M = OVEsportMyBetHistoryModelDataRsp;
    // The key "orderList" fills the member order. A total sent as null reads as 0, and dropped bad
    // orders mean the list need not add up to totalCost.
    static const auto table = ModelMapping<M>()
                                  .field("bet", &M::bet)
                                  .field("totalEarn", &M::totalEarn, NullMapping::AsZero)
                                  .field("createTime", &M::createTime)
                                  .field("totalCost", &M::totalCost, NullMapping::AsZero)
                                  .field("orderList", &M::order, NullMapping::DropBadElements);
    return table;
}
