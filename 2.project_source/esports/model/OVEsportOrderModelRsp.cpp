/*
 * Ties the reply's "data" key to the holder of the order list, after taking over the base reply's
 * mapping, in a table built once.
 */
#include "esports/model/OVEsportOrderModelRsp.h"

#include "esports/model/OVEsportOrderModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportOrderModelRsp>& OVEsportOrderModelRsp::mapping() {
    using M = OVEsportOrderModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
