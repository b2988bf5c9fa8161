/*
 * Maps the "orders" key to a list of order models, through a table built on the first call and
 * then shared.
 */
#include "esports/model/OVEsportOrderModelDataRsp.h"

#include "esports/model/OVEsportOrderModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportOrderModelDataRsp>& OVEsportOrderModelDataRsp::mapping() {
    using M = OVEsportOrderModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("orders", &M::orders);
    return table;
}
