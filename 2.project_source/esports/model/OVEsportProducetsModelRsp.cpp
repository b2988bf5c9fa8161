/*
 * Extends the base reply's mapping with a "data" key that leads to the product list holder; the
 * table is built once and returned by reference.
 */
#include "esports/model/OVEsportProducetsModelRsp.h"

#include "esports/model/OVEsportProducetsModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportProducetsModelRsp>& OVEsportProducetsModelRsp::mapping() {
    using M = OVEsportProducetsModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
