/*
 * Maps the key "product" to a single model; the list under "products" belongs to a separate
 * holder, OVEsportProducetsModelDataRsp.
 */
#include "esports/model/OVEsportProducetModelDataRsp.h"

#include "esports/model/OVEsportProducetModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportProducetModelDataRsp>& OVEsportProducetModelDataRsp::mapping() {
    using M = OVEsportProducetModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("product", &M::product);
    return table;
}
