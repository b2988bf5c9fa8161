/*
 * Adds the "data" key to the base reply's mapping and sends it to the one-product holder; the
 * finished table lives until program exit.
 */
#include "esports/model/OVEsportProducetModelRsp.h"

#include "esports/model/OVEsportProducetModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportProducetModelRsp>& OVEsportProducetModelRsp::mapping() {
    using M = OVEsportProducetModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
