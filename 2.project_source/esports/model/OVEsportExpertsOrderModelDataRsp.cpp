/*
 * Fills the orders list from the reply key "orderOfExperts"; member and key differ in name, so the
 * string here is what ties them.
 */
#include "esports/model/OVEsportExpertsOrderModelDataRsp.h"

#include "esports/model/OVEsportOrderModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportExpertsOrderModelDataRsp>& OVEsportExpertsOrderModelDataRsp::mapping() {
    using M = OVEsportExpertsOrderModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("orderOfExperts", &M::orders);
    return table;
}
