/*
 * Maps the key "products" to a list of the same product model that OVEsportProducetModelDataRsp
 * holds singly under "product".
 */
#include "esports/model/OVEsportProducetsModelDataRsp.h"

#include "esports/model/OVEsportProducetModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportProducetsModelDataRsp>& OVEsportProducetsModelDataRsp::mapping() {
    using M = OVEsportProducetsModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("products", &M::products);
    return table;
}
